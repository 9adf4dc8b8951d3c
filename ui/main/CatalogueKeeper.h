#pragma once

#include <functional>

#include "catalogue/GalleryCatalogue.h"
#include "ui/controls/CatalogueSource.h"
#include "ui/main/PaneContext.h"

// The catalogue of gallery types as the main window holds it: read from its file at start,
// fetched again on a worker (at start when the settings ask for it, on request of the gallery
// selection, and once in a chosen hour), then read again from its file by timer 1004.
class CatalogueKeeper : public CatalogueSource {
public:
    // Runs on the window's thread each time the catalogue was read again.
    using Reloaded = std::function<void()>;

    CatalogueKeeper() = default;
    ~CatalogueKeeper() override;
    CatalogueKeeper(const CatalogueKeeper&) = delete;
    CatalogueKeeper& operator=(const CatalogueKeeper&) = delete;

    // Reads the stored catalogue, or fetches it when none is stored, and starts the hourly timer
    // 1005. context must outlive the keeper.
    void Start(const ui::PaneContext& context, Reloaded reloaded);
    // Reads the stored catalogue now when none is loaded yet (a search right after the fetch
    // stored it, before timer 1004 read it).
    void LoadIfMissing();
    bool IsLoaded() const { return m_catalogue.IsLoaded(); }

    const catalogue::GalleryCatalogue& Catalogue() const override { return m_catalogue; }
    void ReloadCatalogue() override { Refresh(); }

private:
    void Refresh();
    void OnHourly();
    void OnFetched();

    const ui::PaneContext* m_context = nullptr;
    Reloaded m_reloaded;
    catalogue::GalleryCatalogue m_catalogue;
    bool m_refreshRunning = false;
};

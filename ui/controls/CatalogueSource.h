#pragma once

#include "catalogue/GalleryCatalogue.h"

// Where the gallery selection reads the catalogue of gallery types from: the main window, which
// owns it.
class CatalogueSource {
public:
    virtual ~CatalogueSource() = default;
    // The catalogue as held now; usable when Catalogue().IsLoaded().
    virtual const catalogue::GalleryCatalogue& Catalogue() const = 0;
    // Asks for the catalogue again without blocking: the owner fetches it on a worker thread and,
    // once it has loaded it, calls CSelClassDlg::OnCatalogueChanged() on the open dialog. A slow
    // or dead service therefore leaves the dialog responsive.
    virtual void ReloadCatalogue() = 0;
};

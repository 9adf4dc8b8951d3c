#include "ui/main/CatalogueKeeper.h"

#include <ctime>
#include <system_error>

#include "base/Diagnostics.h"
#include "base/Settings.h"
#include "base/SettingsKeys.h"
#include "base/TimerService.h"
#include "net/WebClient.h"
#include "platform/WorkerJobs.h"
#include "ui/main/MainIds.h"

namespace {

constexpr unsigned kHourMs = 3'600'000;
constexpr unsigned kFetchedMs = 100;

int LocalHour() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour;
}

} // namespace

CatalogueKeeper::~CatalogueKeeper() {
    if (m_context)
        m_context->timers.StopAll(this);
}

void CatalogueKeeper::Start(const ui::PaneContext& context, Reloaded reloaded) {
    m_context = &context;
    m_reloaded = std::move(reloaded);
    m_context->timers.Start(this, ui::ids::kTimerHourlyRefresh, kHourMs, [this] { OnHourly(); });
    std::error_code error;
    if (!std::filesystem::exists(context.dataFolder / catalogue::kCatalogueFileName, error)) {
        // No stored catalogue: fetch it now, on a worker, so a slow service never stalls the
        // window; the gallery selection shows it when it arrives.
        Refresh();
        return;
    }
    catalogue::LoadCatalogue(context.dataFolder, m_catalogue);
    base::Settings& settings = context.settings;
    const int request =
        settings.GetInt(base::settings::kRequestNetwork, base::settings::kRequestNetworkDefault);
    if (request == -1)
        settings.SetInt(base::settings::kRequestNetwork, 1);
    if (request != 0)
        Refresh();
}

void CatalogueKeeper::LoadIfMissing() {
    if (!m_catalogue.IsLoaded())
        catalogue::LoadCatalogue(m_context->dataFolder, m_catalogue);
}

void CatalogueKeeper::Refresh() {
    if (m_refreshRunning)
        return;
    m_refreshRunning = true;
    const std::u16string serviceRoot = m_context->serviceRoot;
    const std::filesystem::path folder = m_context->dataFolder;
    base::Settings& settings = m_context->settings;
    m_context->workers.Start([this, serviceRoot, folder, &settings] {
        net::WebClient client(settings);
        const bool fetched = catalogue::FetchCatalogue(client, serviceRoot, folder);
        return platform::WorkerJobs::Completion([this, fetched] {
            m_refreshRunning = false;
            base::DebugOutput(fetched ? "catalogue fetched" : "catalogue not fetched");
            m_context->timers.Start(this, ui::ids::kTimerCatalogueLoaded, kFetchedMs,
                                    [this] { OnFetched(); });
        });
    });
}

// Timer 1005: the refresh happens once, in an hour the chance picks; the timer then stops.
void CatalogueKeeper::OnHourly() {
    if (!catalogue::HourlyRefreshGoesOn(LocalHour(), static_cast<int>(m_context->random(100))))
        return;
    m_context->timers.Stop(this, ui::ids::kTimerHourlyRefresh);
    if (m_context->settings.GetInt(base::settings::kRequestNetwork,
                                   base::settings::kRequestNetworkDefault) != 0)
        Refresh();
}

// Timer 1004, once: the fetched catalogue is read from its file.
void CatalogueKeeper::OnFetched() {
    m_context->timers.Stop(this, ui::ids::kTimerCatalogueLoaded);
    catalogue::LoadCatalogue(m_context->dataFolder, m_catalogue);
    if (m_reloaded)
        m_reloaded();
}

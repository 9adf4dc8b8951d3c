#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/DataFolders.h"
#include "base/IniSettings.h"
#include "base/TextConvert.h"
#include "tools/service/ReferenceService.h"

// The main window's tests against the reference service in this process: Rate 1, the service as
// the window's service root, and a data folder emptied before and after each test.
class ServiceWindowTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(m_service.Start(), 0);
        base::AppSettings().SetString("Rate", u"1");
        base::AppSettings().SetString("ServiceRoot", base::Utf8ToUtf16(m_service.BaseUrl()));
        std::filesystem::remove_all(Data());
    }
    void TearDown() override {
        base::AppSettings().SetString("Rate", u"-1");
        std::filesystem::remove_all(Data());
    }

    static std::filesystem::path Data() { return base::DataFolder(); }
    // The whole-library search requests the service has seen so far, by their query.
    std::vector<std::string> SearchQueries() const {
        std::vector<std::string> queries;
        for (const service::RecordedRequest& request : m_service.Requests())
            if (request.path.find("search_gallery2") != std::string::npos)
                queries.push_back(request.query);
        return queries;
    }
    static void WriteText(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    service::ReferenceService m_service;
};

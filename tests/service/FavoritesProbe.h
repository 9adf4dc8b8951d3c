#pragma once

#include "HttpProbe.h"

#include "tools/service/ReferenceService.h"

#include <gtest/gtest.h>

#include <string>

namespace service::testing {

// A reply in one comparable line: a word stays as it is; an XML reply becomes "xml:" and one
// item per element, "F<id>=<name>" for a folder and "D<id>=<file name>" for a block, separated by
// spaces (so "empty" and "xml:" are told apart).
std::string Compact(const std::string& body);

// A running service that knows two users, 1024 ("tok") and 2048 ("t2"), the first with the folders
// "门窗" (id 101, holding "a.dwg", id 102) and "家具" (id 103).
class FavoritesFixture : public ::testing::Test {
protected:
    void SetUp() override;
    std::string Url(const std::string& pathAndQuery) const;
    // The compact reply to a POST (the client's verb) of the path and query.
    std::string Call(const std::string& pathAndQuery);
    FavoritesStore& Store() { return m_service.Favorites(); }

    ReferenceService m_service;
};

} // namespace service::testing

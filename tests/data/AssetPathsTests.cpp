/*
 * Compares the strings the AssetPaths helpers build with literal paths written out by hand, so a
 * changed folder, prefix or padding fails here.
 */
#include <gtest/gtest.h>

#include "data/AssetPaths.h"

// The scheme the generator writes and the game reads: two-digit numbers, no extension.
TEST(AssetPathsTests, PathsHaveTwoDigitNumbers) {
    // Numbers on both sides of ten show the padding: 9 becomes "09", while 10 stays "10".
    const std::pair<std::string, std::string> table[] = {
        {AssetPaths::StagePicture(10, 10), "Textures/Epi_10/img_ep_10_st_10"},
        {AssetPaths::StagePicture(2, 9), "Textures/Epi_02/img_ep_02_st_09"},
        {AssetPaths::StagePicture(1, 3), "Textures/Epi_01/img_ep_01_st_03"},
        {AssetPaths::EpisodeFolder(9), "Textures/Epi_09"},
        {AssetPaths::EpisodePicture(9, "clear"), "Textures/Epi_09/clear"},
        {AssetPaths::EvidencePicture(3, "ev_3_3"), "Textures/Epi_03/img_ev_3_3"},
        {AssetPaths::Portrait("character_01_smile"), "Textures/Characters/character_01_smile"},
        {AssetPaths::Ui("star"), "Textures/UI/star"},
        {AssetPaths::TwoDigits(9), "09"},
        {AssetPaths::TwoDigits(10), "10"},
    };
    // EXPECT_EQ carries on after a mismatch, so one run reports each wrong row.
    for (const auto& [got, expected] : table) EXPECT_EQ(got, expected);
}

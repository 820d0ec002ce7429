// The sample tree's table lists number their pictures the way the table draws them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Entries(const std::string& list) {
    std::ifstream in(std::string(NUPIRA_BINARY_DIR) + "/sample/kelo/interface/cfg/" + list + ".txt", std::ios::binary);
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.rfind("//", 0) == 0) continue;
        out.push_back(line.substr(0, line.find_first_of("\t ")));
    }
    return out;
}

struct Expect {
    const char* list;
    int picture;
    const char* file;
};

TEST(TablePictures, ListsNumberThePicturesAsTheTableDrawsThem) {
    const Expect cases[] = {
        {"hai", 1, "s3_m1"},       {"hai", 35, "s3_back"},    {"hai", 37, "s1_m1"},   {"hai", 71, "s1_back"},
        {"hai", 73, "s0_m1"},      {"hai", 106, "s0_chun"},   {"hai", 107, "s0_back"}, {"hai", 109, "s2_m1"},
        {"hai", 143, "s2_back"},   {"hai", 145, "l_m1"},      {"hai", 178, "l_chun"}, {"hai", 179, "hand2"},
        {"hai", 181, "hand3"},     {"hai", 182, "hand1"},     {"hai", 187, "s3_p5red"}, {"hai", 188, "s1_p5red"},
        {"hai", 189, "s0_p5red"},  {"hai", 190, "s2_p5red"},  {"hai", 191, "l_p5red"},
        {"hai_button", 1, "kan0"}, {"hai_button", 3, "reach0"}, {"hai_button", 5, "tsumo0"}, {"hai_button", 7, "ron0"},
        {"hai_button", 14, "wind_ton0"}, {"hai_button", 17, "wind_sha0"}, {"hai_button", 20, "wind_nan0"},
        {"hai_button", 23, "wind_pei0"}, {"hai_button", 27, "round_ton"}, {"hai_button", 34, "uradora"},
        {"hai_button", 36, "die1"}, {"hai_button", 41, "die6"}, {"hai_button", 47, "dora"},
        {"hai_button", 53, "ryukyoku"}, {"hai_button", 57, "tsumo_banner"}, {"hai_button", 58, "ron_banner"},
        {"kazu", 13, "a0"}, {"kazu", 32, "b9"}, {"kazu", 33, "a_minus"}, {"kazu", 37, "pt0_0"}, {"kazu", 53, "pt3_0"},
        {"kazu", 63, "pt1_0"}, {"kazu", 92, "pt0_minus"}, {"kazu", 93, "pt1_minus"}, {"kazu", 94, "pt3_minus"},
        {"kekka", 0, "place1"}, {"kekka", 4, "frame"}, {"syaku", 0, "yaku0"}, {"syaku", 51, "yaku51"},
        {"syaku", 60, "han0"}, {"syaku", 70, "han"}, {"syaku", 71, "yakuman"}, {"syaku", 84, "value13"},
        {"syaku", 89, "value_double"}, {"siji", 1, "pointer"},
    };
    for (const Expect& e : cases) {
        const std::vector<std::string> entries = Entries(e.list);
        ASSERT_GT(int(entries.size()), e.picture) << e.list;
        const std::string want = std::string("/") + e.file + ".bmp";
        const std::string& got = entries[size_t(e.picture)];
        EXPECT_TRUE(got.size() >= want.size() && got.compare(got.size() - want.size(), want.size(), want) == 0)
            << e.list << " " << e.picture << ": " << got;
    }
}

}  // namespace

// What the window accepts as a cover: PNG or JPEG by their own bytes, of a
// cover's size in pixels.
#include "window/image_de_couverture.hpp"

#include <gtest/gtest.h>

#include "tests/fichiers_steam.hpp"

namespace kestravon {
namespace {

using test::octets_jpeg;
using test::octets_png;

TEST(ImageDeCouverture, PngOuJpegDeLaTailleDUneCouverture) {
  std::string progressif = octets_jpeg(600, 900);
  progressif[progressif.find("\xFF\xC0") + 1] = '\xC2';  // a progressive frame
  std::string avec_table = octets_jpeg(600, 900);        // a table segment, then fill bytes, before the frame
  avec_table.insert(20, std::string("\xFF\xDB\x00\x04\x00\x00\xFF\xFF", 8));
  const struct {
    const char* cas;
    std::string octets;
    const char* type;  // nullptr: refused
  } cas[] = {
      {"PNG", octets_png(600, 900, "IDAT..."), "image/png"},
      {"JPEG", octets_jpeg(600, 900), "image/jpeg"},
      {"JPEG progressif", progressif, "image/jpeg"},
      {"JPEG avec tables", avec_table, "image/jpeg"},
      {"au plus grand", octets_png(4096, 4096), "image/png"},
      {"bombe de 20000 x 20000", octets_png(20000, 20000), nullptr},
      {"JPEG trop large", octets_jpeg(4097, 10), nullptr},
      {"sans pixel", octets_png(0, 900), nullptr},
      {"une clé SSH", "-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXktdjEAAAAA\n", nullptr},
      {"du HTML", "<script>alert(1)</script>", nullptr},
      {"PNG coupé", octets_png(600, 900).substr(0, 20), nullptr},
      {"JPEG sans trame", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), nullptr},
      {"JPEG coupé", octets_jpeg(600, 900).substr(0, 26), nullptr},
      {"vide", "", nullptr},
  };
  for (const auto& c : cas) {
    const auto type = type_de_couverture(c.octets);
    EXPECT_EQ(type.value_or("refusé"), c.type ? c.type : "refusé") << c.cas;
  }
}

}  // namespace
}  // namespace kestravon

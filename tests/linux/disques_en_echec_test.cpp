// The add on disks that refuse it: full, out of file entries, read-only.
// Each kestravon-cli runs in a mount namespace of its own, in a working
// folder that is a small tmpfs made for it (unshare, from util-linux):
// real failures of the kernel, on any machine that allows user namespaces.
#include "tests/cli.hpp"

namespace kestravon::test {
namespace {

// Mounts a tmpfs with the options $1 on $2, stores the list $3 there, makes
// the disk refuse as $4 says, then adds a game with the program $5 and
// prints the list after a separator line.
constexpr const char* kScript = R"(set -e
mount -t tmpfs -o "$1" tmpfs "$2"
cd "$2"
printf '%s' "$3" > jeux_perso.json
case "$4" in
  remplir) head -c 100M /dev/zero > remplissage 2>/dev/null || true ;;
  proteger) mount -o remount,ro "$2" ;;
esac
"$5" add Nouveau 'C:\Jeux\nouveau.exe'
printf -- '---\n'
cat jeux_perso.json
)";

class DisquesEnEchec : public CliTest {
 protected:
  void SetUp() override {
    const Execution essai = executer("/usr/bin/unshare", {"--user", "--map-root-user", "--mount", "true"}, "/");
    if (essai.code != 0) GTEST_SKIP() << "no user namespace on this machine: " << essai.erreurs;
    Monde::ecrire(monde_.drive_c() + "/Jeux/nouveau.exe", "MZ");
    std::filesystem::create_directory(monde_.racine() + "/disque");
  }
};

TEST_F(DisquesEnEchec, LAjoutDitEnFrancaisPourquoiEtNeToucheARien) {
  const std::string liste = R"([{"nom": "Ancien", "executable": "C:\\Jeux\\ancien.exe"}])";
  const struct {
    const char* options;
    const char* refus;
    const char* debut;  // of the message
    const char* systeme;
  } cas[] = {
      {"size=64k", "remplir",
       "Le disque qui contient jeux_perso.json est plein : ", "write(jeux_perso.json): No space left on device"},
      // Room left, but no file entry: the same for the user.
      {"nr_inodes=2", "",
       "Le disque qui contient jeux_perso.json est plein : ", "open(jeux_perso.json): No space left on device"},
      {"size=64k", "proteger", "Le disque qui contient jeux_perso.json est en lecture seule : ",
       "open(jeux_perso.json): Read-only file system"},
  };
  for (const auto& c : cas) {
    const Execution e = executer("/usr/bin/unshare",
                                 {"--user", "--map-root-user", "--mount", "sh", "-c", kScript, "sh", c.options,
                                  monde_.racine() + "/disque", liste, c.refus, KESTRAVON_CLI},
                                 monde_.travail(), monde_.environnement());
    ASSERT_EQ(e.code, 0) << c.options << ": " << e.erreurs;
    const std::size_t separateur = e.sortie.find("---\n");
    ASSERT_NE(separateur, std::string::npos) << e.sortie;
    const json resultat = json::parse(e.sortie.substr(0, separateur));
    EXPECT_EQ(resultat["succes"], false) << resultat;
    const std::string message = resultat["message"];
    EXPECT_TRUE(message.starts_with(std::string(c.debut) + "le jeu n'a pas été ajouté. ")) << message;
    EXPECT_TRUE(message.ends_with(std::string(" Message du système : ") + c.systeme)) << message;
    EXPECT_EQ(e.sortie.substr(separateur + 4), liste) << c.options;
  }
}

}  // namespace
}  // namespace kestravon::test

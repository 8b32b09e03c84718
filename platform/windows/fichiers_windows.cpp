// Files and folders through the Win32 wide-character calls.
#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/ordre_ntfs.hpp"
#include "platform/platform.hpp"
#include "platform/temporaires.hpp"
#include "platform/windows/utf16.hpp"
#include "platform/windows/win32.hpp"

namespace kestravon::platform {

namespace {

struct FermerHandle {
  void operator()(HANDLE h) const { CloseHandle(h); }
};
using Handle = std::unique_ptr<void, FermerHandle>;

struct FermerRecherche {
  void operator()(HANDLE h) const { FindClose(h); }
};

std::wstring chemin_ou_echec(std::string_view appel, std::string_view chemin) {
  auto large = chemin_win32(chemin);
  if (!large) echouer(appel, chemin, ERROR_PATH_NOT_FOUND);
  return std::move(*large);
}

// Errors that say nothing is at a path, as opposed to a failure to look.
bool signifie_absent(DWORD erreur) {
  switch (erreur) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NOT_READY:
      return true;
    default:
      return false;
  }
}

// The attributes of what is at `large`, links followed; nullopt when nothing is there.
std::optional<DWORD> attributs(const std::wstring& large, std::string_view chemin) {
  const DWORD attr = GetFileAttributesW(large.c_str());
  if (attr == INVALID_FILE_ATTRIBUTES) {
    const DWORD erreur = GetLastError();
    if (signifie_absent(erreur)) return std::nullopt;
    echouer("GetFileAttributesW", chemin, erreur);
  }
  if (!(attr & FILE_ATTRIBUTE_REPARSE_POINT)) return attr;
  // A link: what it points to, if anything.
  Handle cible(CreateFileW(large.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (cible.get() == INVALID_HANDLE_VALUE) {
    cible.release();
    const DWORD erreur = GetLastError();
    if (signifie_absent(erreur)) return std::nullopt;
    // A reparse point the system does not follow (a Store app's alias in
    // WindowsApps, a WSL link, a socket) is there all the same.
    if (erreur == ERROR_CANT_ACCESS_FILE) return attr;
    echouer("CreateFileW", chemin, erreur);
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(cible.get(), &info)) echouer("GetFileInformationByHandle", chemin, GetLastError());
  return info.dwFileAttributes;
}

}  // namespace

std::wstring au_bout_des_liens(const std::wstring& large) {
  const DWORD attr = GetFileAttributesW(large.c_str());
  if (attr == INVALID_FILE_ATTRIBUTES || !(attr & FILE_ATTRIBUTE_REPARSE_POINT)) return large;
  Handle cible(CreateFileW(large.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, 0, nullptr));
  if (cible.get() == INVALID_HANDLE_VALUE) {
    cible.release();
    return large;
  }
  std::wstring final(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetFinalPathNameByHandleW(cible.get(), final.data(), static_cast<DWORD>(final.size()),
                                              FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0) return large;
    if (n < final.size()) {
      final.resize(n);
      return final;  // in the "\\?\" form, good for any length
    }
    final.resize(n);
  }
}

namespace {

void ecrire_tout(HANDLE fichier, std::string_view contenu, std::string_view chemin) {
  while (!contenu.empty()) {
    const DWORD morceau = static_cast<DWORD>(std::min<std::size_t>(contenu.size(), 1u << 30));
    DWORD ecrit = 0;
    if (!WriteFile(fichier, contenu.data(), morceau, &ecrit, nullptr)) echouer("WriteFile", chemin, GetLastError());
    contenu.remove_prefix(ecrit);
  }
}

// A file written beside its final place under a name of its own, then
// moved to its place whole. Removed if it never gets there.
class FichierTemporaire {
 public:
  FichierTemporaire(const std::wstring& large, std::string_view chemin) : chemin_(chemin) {
    const std::size_t barre = large.find_last_of(L'\\');
    const std::wstring dossier = barre == std::wstring::npos ? L"" : large.substr(0, barre + 1);
    const std::wstring nom = barre == std::wstring::npos ? large : large.substr(barre + 1);
    std::random_device alea;
    for (int essai = 0; essai < 100; ++essai) {
      nom_ = dossier + L"." + nom + L".tmp-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(alea());
      fichier_.reset(CreateFileW(nom_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
      if (fichier_.get() != INVALID_HANDLE_VALUE) return;
      fichier_.release();
      const DWORD erreur = GetLastError();
      if (erreur != ERROR_FILE_EXISTS && erreur != ERROR_ALREADY_EXISTS) {
        nom_.clear();
        echouer("CreateFileW", chemin, erreur);
      }
    }
    nom_.clear();
    echouer("CreateFileW", chemin, ERROR_FILE_EXISTS);
  }
  ~FichierTemporaire() {
    fichier_.reset();
    if (!nom_.empty()) DeleteFileW(nom_.c_str());
  }
  FichierTemporaire(const FichierTemporaire&) = delete;
  FichierTemporaire& operator=(const FichierTemporaire&) = delete;

  void ecrire(std::string_view contenu) {
    ecrire_tout(fichier_.get(), contenu, chemin_);
    if (!FlushFileBuffers(fichier_.get())) echouer("FlushFileBuffers", chemin_, GetLastError());
    fichier_.reset();
  }

  // Moves the content to `large`, which must not exist; false when something is there.
  bool creer(const std::wstring& large) {
    if (!MoveFileExW(nom_.c_str(), large.c_str(), MOVEFILE_WRITE_THROUGH)) {
      const DWORD erreur = GetLastError();
      if (erreur == ERROR_ALREADY_EXISTS || erreur == ERROR_FILE_EXISTS) return false;
      echouer("MoveFileExW", chemin_, erreur);
    }
    nom_.clear();
    return true;
  }

  // Puts the content in place of `large`, keeping its attributes. With
  // POSIX semantics where the system offers them, the replace succeeds while
  // others hold the old file open (a scan, a sync client, an antivirus);
  // else MoveFileExW, which cannot. A refusal that lasts a moment is retried.
  void remplacer(const std::wstring& large) {
    const DWORD ancien = GetFileAttributesW(large.c_str());
    if (ancien != INVALID_FILE_ATTRIBUTES) {
      constexpr DWORD kGardes =
          FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
      if (!SetFileAttributesW(nom_.c_str(), (ancien & kGardes) ? ancien & kGardes : FILE_ATTRIBUTE_NORMAL))
        echouer("SetFileAttributesW", chemin_, GetLastError());
    }
    bool posix = true;
    const DWORD erreur = reessayer_si_passager([&] {
      if (posix) {
        const DWORD e = renommer_posix(large);
        if (e != ERROR_INVALID_PARAMETER && e != ERROR_NOT_SUPPORTED && e != ERROR_INVALID_FUNCTION) return e;
        posix = false;  // an older system or another file system
      }
      return MoveFileExW(nom_.c_str(), large.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                 ? static_cast<DWORD>(ERROR_SUCCESS)
                 : GetLastError();
    });
    if (erreur != ERROR_SUCCESS) echouer(posix ? "SetFileInformationByHandle" : "MoveFileExW", chemin_, erreur);
    nom_.clear();
  }

 private:
  // FileRenameInfoEx with REPLACE_IF_EXISTS | POSIX_SEMANTICS (Windows 10
  // 1709 and later), which this MinGW's headers leave out.
  DWORD renommer_posix(const std::wstring& large) {
    constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);
    constexpr DWORD kRemplacerSiExiste = 0x1, kSemantiquePosix = 0x2;
    const auto complet = large.starts_with(L"\\\\?\\") ? std::optional<std::wstring>(large) : chemin_complet(large);
    if (!complet) return GetLastError();
    Handle fichier(CreateFileW(nom_.c_str(), DELETE | SYNCHRONIZE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0,
                               nullptr));
    if (fichier.get() == INVALID_HANDLE_VALUE) {
      fichier.release();
      return GetLastError();
    }
    struct InfoRenommage {  // FILE_RENAME_INFO, its first member as the Flags of newer systems
      DWORD drapeaux;
      HANDLE racine;
      DWORD longueur;
      WCHAR nom[1];
    };
    const std::size_t octets = complet->size() * sizeof(WCHAR);
    std::vector<std::byte> tampon(offsetof(InfoRenommage, nom) + octets + sizeof(WCHAR));
    auto* info = reinterpret_cast<InfoRenommage*>(tampon.data());
    info->drapeaux = kRemplacerSiExiste | kSemantiquePosix;
    info->racine = nullptr;
    info->longueur = static_cast<DWORD>(octets);
    std::memcpy(info->nom, complet->data(), octets + sizeof(WCHAR));
    if (!SetFileInformationByHandle(fichier.get(), kFileRenameInfoEx, info, static_cast<DWORD>(tampon.size())))
      return GetLastError();
    return ERROR_SUCCESS;
  }

  std::string chemin_;
  std::wstring nom_;  // the temporary name, while the file has it
  Handle fichier_{nullptr};
};

// True when a link leads to a file; a failure to follow it says no.
bool mene_a_un_fichier(const std::wstring& lien) {
  try {
    const auto attr = attributs(lien, "");
    return attr && !(*attr & FILE_ATTRIBUTE_DIRECTORY);
  } catch (const Erreur&) {
    return false;
  }
}

}  // namespace

std::string_view fin_de_ligne() { return "\r\n"; }

bool existe(std::string_view chemin) {
  const auto large = chemin_win32(chemin);
  return large && attributs(*large, chemin).has_value();
}

namespace {

// What `chemin` names, links followed (a folder too), opened for its
// attributes alone; null when it cannot be.
Handle ouvrir_pour_ses_attributs(std::string_view chemin) {
  const auto large = chemin_win32(chemin);
  if (!large) return nullptr;
  Handle fichier(CreateFileW(large->c_str(), FILE_READ_ATTRIBUTES,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                             FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (fichier.get() == INVALID_HANDLE_VALUE) fichier.release();
  return fichier;
}

}  // namespace

std::optional<Empreinte> empreinte(std::string_view chemin) {
  const Handle fichier = ouvrir_pour_ses_attributs(chemin);
  if (!fichier) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(fichier.get(), &info)) return std::nullopt;
  const auto double_mot = [](DWORD haut, DWORD bas) { return (std::uint64_t{haut} << 32) | bas; };
  return Empreinte{
      info.dwVolumeSerialNumber, double_mot(info.nFileIndexHigh, info.nFileIndexLow),
      double_mot(info.nFileSizeHigh, info.nFileSizeLow),
      static_cast<std::int64_t>(double_mot(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime))};
}

std::optional<std::string> chemin_final(std::string_view chemin) {
  const Handle fichier = ouvrir_pour_ses_attributs(chemin);
  if (!fichier) return std::nullopt;
  std::wstring final(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetFinalPathNameByHandleW(fichier.get(), final.data(), static_cast<DWORD>(final.size()),
                                              FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0) return std::nullopt;
    if (n < final.size()) {
      final.resize(n);
      return en_utf8(final);
    }
    final.resize(n);
  }
}

std::optional<std::vector<Entree>> lister(std::string_view dossier) {
  const auto large = chemin_win32(dossier);
  if (!large) return std::nullopt;
  std::wstring motif = *large;
  if (!motif.ends_with(L'\\')) motif += L'\\';
  motif += L'*';
  WIN32_FIND_DATAW donnees;
  std::unique_ptr<void, FermerRecherche> recherche(FindFirstFileExW(
      motif.c_str(), FindExInfoBasic, &donnees, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH));
  std::vector<Entree> entrees;
  if (recherche.get() == INVALID_HANDLE_VALUE) {
    recherche.release();
    const DWORD erreur = GetLastError();
    if (!signifie_absent(erreur)) echouer("FindFirstFileExW", dossier, erreur);
    // Nothing there, a file, or a folder without even "." (a drive's root).
    const auto attr = attributs(*large, dossier);
    if (!attr) return std::nullopt;
    if (!(*attr & FILE_ATTRIBUTE_DIRECTORY)) echouer("FindFirstFileExW", dossier, ERROR_DIRECTORY);
    return entrees;
  }
  do {
    const std::wstring_view nom = donnees.cFileName;
    if (nom == L"." || nom == L"..") continue;
    auto utf8 = en_utf8(nom);
    if (!utf8) continue;  // a lone surrogate cannot be UTF-8 text
    Entree entree{std::move(*utf8)};
    entree.est_dossier = donnees.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
    // Symbolic links and junctions to folders; other reparse points (cloud
    // placeholders, deduplicated files) are what they look like.
    const bool lien =
        (donnees.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsReparseTagNameSurrogate(donnees.dwReserved0);
    entree.lien_vers_dossier = entree.est_dossier && lien;
    // A file link counts for what it leads to: a link to nothing is no file.
    entree.est_fichier =
        !entree.est_dossier && (!lien || mene_a_un_fichier(motif.substr(0, motif.size() - 1).append(nom)));
    entrees.push_back(std::move(entree));
  } while (FindNextFileW(recherche.get(), &donnees));
  const DWORD erreur = GetLastError();
  if (erreur != ERROR_NO_MORE_FILES) echouer("FindNextFileW", dossier, erreur);
  trier_comme_ntfs(entrees);  // FAT32 and exFAT list in write order
  return entrees;
}

namespace {

// The regular file at `chemin`, open for reading.
Handle ouvrir_fichier_ordinaire(std::string_view chemin) {
  const std::wstring large = chemin_ou_echec("CreateFileW", chemin);
  // Others may read, write, rename or replace it meanwhile: an atomic
  // replace by another launcher must not fail because of this read.
  Handle fichier(CreateFileW(large.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                             nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (fichier.get() == INVALID_HANDLE_VALUE) {
    fichier.release();
    echouer("CreateFileW", chemin, GetLastError());
  }
  // A pipe or a device (\\.\pipe\…, COM1) has no end to wait for.
  if (GetFileType(fichier.get()) != FILE_TYPE_DISK)
    throw Erreur("CreateFileW(" + std::string(chemin) + "): not a regular file");
  return fichier;
}

}  // namespace

std::string_view lire_fichier(std::string_view chemin, Tampon& tampon, std::size_t taille_max) {
  const Handle fichier = ouvrir_fichier_ordinaire(chemin);

  // Read by the size the file reports, one byte more to see that it ends
  // there. A file that grew meanwhile is read again at its new size, a few
  // times at most: a file that keeps growing cannot grow the buffer without
  // bound.
  LARGE_INTEGER taille_rapportee;
  if (!GetFileSizeEx(fichier.get(), &taille_rapportee)) echouer("GetFileSizeEx", chemin, GetLastError());
  std::size_t taille = static_cast<std::size_t>(taille_rapportee.QuadPart);
  const auto trop_grand = [&] {
    return TropGrand("ReadFile(" + std::string(chemin) + "): larger than " + std::to_string(taille_max) + " bytes");
  };
  if (taille > taille_max) throw trop_grand();
  for (int essai = 0;; ++essai) {
    char* octets = tampon.preparer(taille + 1);
    std::size_t lu = 0;
    while (lu <= taille) {
      const DWORD morceau = static_cast<DWORD>(std::min<std::size_t>(taille + 1 - lu, 1u << 30));
      DWORD n = 0;
      if (!ReadFile(fichier.get(), octets + lu, morceau, &n, nullptr)) echouer("ReadFile", chemin, GetLastError());
      if (n == 0) break;
      lu += n;
    }
    if (lu <= taille) {
      tampon.fixer_taille(lu);
      return tampon.texte();
    }
    if (essai == 2) throw Erreur("ReadFile(" + std::string(chemin) + "): the file keeps growing while it is read");
    if (!GetFileSizeEx(fichier.get(), &taille_rapportee)) echouer("GetFileSizeEx", chemin, GetLastError());
    // Read again, still within what the caller accepts.
    if (taille >= taille_max || static_cast<std::size_t>(taille_rapportee.QuadPart) > taille_max) throw trop_grand();
    taille = std::min(std::max(static_cast<std::size_t>(taille_rapportee.QuadPart), 2 * taille + 1), taille_max);
    LARGE_INTEGER debut{};
    if (!SetFilePointerEx(fichier.get(), debut, nullptr, FILE_BEGIN))
      echouer("SetFilePointerEx", chemin, GetLastError());
  }
}

FichierOuvert::FichierOuvert(std::string_view chemin) : chemin_(chemin), poignee_(0) {
  Handle fichier = ouvrir_fichier_ordinaire(chemin);
  LARGE_INTEGER taille;
  if (!GetFileSizeEx(fichier.get(), &taille)) echouer("GetFileSizeEx", chemin, GetLastError());
  taille_ = static_cast<std::uint64_t>(taille.QuadPart);
  poignee_ = reinterpret_cast<std::intptr_t>(fichier.release());
}

FichierOuvert::~FichierOuvert() { CloseHandle(reinterpret_cast<HANDLE>(poignee_)); }

std::size_t FichierOuvert::lire(std::uint64_t position, char* destination, std::size_t n) {
  std::size_t lu = 0;
  while (lu < n) {
    // A synchronous read at the offset the OVERLAPPED gives.
    OVERLAPPED a_partir_de{};
    a_partir_de.Offset = static_cast<DWORD>(position + lu);
    a_partir_de.OffsetHigh = static_cast<DWORD>((position + lu) >> 32);
    DWORD r = 0;
    const DWORD morceau = static_cast<DWORD>(std::min<std::size_t>(n - lu, 1u << 30));
    if (!ReadFile(reinterpret_cast<HANDLE>(poignee_), destination + lu, morceau, &r, &a_partir_de)) {
      if (GetLastError() == ERROR_HANDLE_EOF) break;
      echouer("ReadFile", chemin_, GetLastError());
    }
    if (r == 0) break;
    lu += r;
  }
  return lu;
}

void ecrire_fichier_atomique(std::string_view chemin, std::string_view contenu) {
  const std::wstring cible = au_bout_des_liens(chemin_ou_echec("CreateFileW", chemin));
  const DWORD attr = GetFileAttributesW(cible.c_str());
  if (attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_READONLY))
    throw LectureSeule("CreateFileW(" + std::string(chemin) + "): read-only file");
  FichierTemporaire temporaire(cible, chemin);
  temporaire.ecrire(contenu);
  temporaire.remplacer(cible);
}

void nettoyer_temporaires(std::string_view chemin) {
  const auto large = chemin_win32(chemin);
  if (!large) return;
  const std::wstring cible = au_bout_des_liens(*large);
  const std::size_t barre = cible.find_last_of(L'\\');
  const std::wstring dossier = barre == std::wstring::npos ? L"" : cible.substr(0, barre + 1);
  const auto nom = en_utf8(barre == std::wstring::npos ? cible : cible.substr(barre + 1));
  if (!nom) return;
  WIN32_FIND_DATAW donnees;
  const std::wstring motif = dossier + L"*.tmp-*";
  std::unique_ptr<void, FermerRecherche> recherche(
      FindFirstFileExW(motif.c_str(), FindExInfoBasic, &donnees, FindExSearchNameMatch, nullptr, 0));
  if (recherche.get() == INVALID_HANDLE_VALUE) {
    recherche.release();
    return;
  }
  do {
    if (donnees.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const auto entree = en_utf8(donnees.cFileName);
    if (entree && est_temporaire_de(*entree, *nom)) DeleteFileW((dossier + donnees.cFileName).c_str());
  } while (FindNextFileW(recherche.get(), &donnees));
}

bool ecrire_fichier_nouveau(std::string_view chemin, std::string_view contenu) {
  const std::wstring large = chemin_ou_echec("CreateFileW", chemin);
  FichierTemporaire temporaire(large, chemin);
  temporaire.ecrire(contenu);
  return temporaire.creer(large);
}

void supprimer(std::string_view chemin) {
  const std::wstring large = chemin_ou_echec("DeleteFileW", chemin);
  if (DeleteFileW(large.c_str())) return;
  const DWORD erreur = GetLastError();
  if (erreur != ERROR_FILE_NOT_FOUND && erreur != ERROR_PATH_NOT_FOUND) echouer("DeleteFileW", chemin, erreur);
}

bool renommer_sans_remplacer(std::string_view chemin, std::string_view nom) {
  const std::wstring ancien = au_bout_des_liens(chemin_ou_echec("MoveFileExW", chemin));
  const auto large_nom = en_utf16(nom);
  if (!large_nom) echouer("MoveFileExW", nom, ERROR_NO_UNICODE_TRANSLATION);
  const std::wstring nouveau = ancien.substr(0, ancien.find_last_of(L'\\') + 1) + *large_nom;
  // Without MOVEFILE_REPLACE_EXISTING, a name that is taken is refused.
  if (MoveFileExW(ancien.c_str(), nouveau.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
  const DWORD erreur = GetLastError();
  if (erreur == ERROR_ALREADY_EXISTS || erreur == ERROR_FILE_EXISTS) return false;
  echouer("MoveFileExW", chemin, erreur);
}

std::string dossier_courant() {
  std::wstring tampon(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(tampon.size()), tampon.data());
    if (n == 0) echouer("GetCurrentDirectoryW", "", GetLastError());
    if (n < tampon.size()) {
      tampon.resize(n);
      break;
    }
    tampon.resize(n);
  }
  auto utf8 = en_utf8(forme_simple(std::move(tampon)));
  if (!utf8) echouer("GetCurrentDirectoryW", "", ERROR_NO_UNICODE_TRANSLATION);
  return std::move(*utf8);
}

std::optional<std::string> chemin_natif(std::string_view chemin) {
  if (chemin.empty()) return std::nullopt;
  std::string natif(chemin);
  std::replace(natif.begin(), natif.end(), '/', '\\');
  return natif;
}

std::optional<std::string> dossier_ressources_installees() {
  const auto programme = dossier_du_programme();
  const auto utf8 = programme ? en_utf8(*programme) : std::nullopt;
  if (!utf8) return std::nullopt;
  std::string dossier = *utf8 + "\\" KESTRAVON_RESSOURCES_DEPUIS_BINAIRE;
  const auto large = chemin_win32(dossier);
  const auto complet = large ? chemin_complet(*large) : std::nullopt;
  if (!complet) return std::nullopt;
  auto resultat = en_utf8(forme_simple(*complet));
  if (!resultat || !existe(*resultat + "\\ui\\index.html")) return std::nullopt;
  return resultat;
}

}  // namespace kestravon::platform

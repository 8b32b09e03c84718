// Stand-ins for the WebView2 runtime's objects, written against the SDK's
// own interfaces: a controller, its view and settings, and the event
// arguments the view hands to the launcher's handlers. They record what the
// launcher sets, in order, so that tests can check it; the test owns them
// (their reference counts never free them).
#pragma once

#include <windows.h>

#include <deque>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/windows/webview2_non_implemente.hpp"
#include "window/webview2/com.hpp"

namespace kestravon::essai {

// IUnknown for a fake that answers the interfaces `iids`.
template <typename Base>
class Objet : public Base {
 public:
  // Keeps the addresses, not copies of the identifiers, so each must outlive the object, as the
  // SDK's global IID constants do. The list must name the older interfaces too: matching is by
  // exact identifier, and deriving from an interface does not make it answered.
  explicit Objet(std::initializer_list<const IID*> iids) : iids_(iids) {}

  // Follows COM's contract: the output is cleared before the search, so a refused request leaves a
  // null pointer, and a granted one adds a reference that the caller must release.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID demande, void** objet) override {
    if (!objet) return E_POINTER;
    *objet = nullptr;
    // IUnknown is answered here for all fakes, so the lists passed to the constructor leave it
    // out.
    if (IsEqualIID(demande, IID_IUnknown)) {
      *objet = static_cast<Base*>(this);
    }
    for (const IID* iid : iids_) {
      // One pointer serves all the listed interfaces because each version derives from the one
      // before it, in a single chain ending at Base. An identifier from outside that chain would
      // hand out a pointer with the wrong method table.
      if (IsEqualIID(demande, *iid)) *objet = static_cast<Base*>(this);
    }
    if (!*objet) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  // A plain increment, not an atomic one: the fakes expect their callers to stay on one thread.
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  // Reaching zero deletes nothing, which lets fakes be members of one another or local variables.
  // The count is unsigned, so one release too many at 0 wraps to 4294967295.
  ULONG STDMETHODCALLTYPE Release() override { return --references_; }

 private:
  std::vector<const IID*> iids_;
  // Starts at 1 for the owner's own reference, so balanced AddRef and Release calls from the
  // launcher bring it back to 1, not 0.
  ULONG references_ = 1;
};

// A text as the runtime gives it: allocated with CoTaskMemAlloc.
inline HRESULT donner_texte(const std::wstring& texte, LPWSTR* sortie) {
  if (!sortie) return E_POINTER;
  // Counts the terminating null and converts to bytes: with Windows' two-byte wchar_t, "abc" takes
  // (3 + 1) * 2 = 8 bytes. The caller owns the block and frees it with CoTaskMemFree.
  const size_t octets = (texte.size() + 1) * sizeof(wchar_t);
  *sortie = static_cast<LPWSTR>(CoTaskMemAlloc(octets));
  if (!*sortie) return E_OUTOFMEMORY;
  memcpy(*sortie, texte.c_str(), octets);
  return S_OK;
}

// Obtained through FausseVue::get_Settings. A setting that was never put has no entry in the map,
// which tells it apart from one put to FALSE; a setting put twice keeps its last value.
class FauxReglages : public Objet<NonImplemente_ICoreWebView2Settings4> {
 public:
  FauxReglages()
      : Objet({&IID_ICoreWebView2Settings, &IID_ICoreWebView2Settings2, &IID_ICoreWebView2Settings3,
               &IID_ICoreWebView2Settings4}) {}

  // Every setting the launcher set, by name.
  std::map<std::string, BOOL> valeurs;

// Builds one setter and its map key from the same name: KESTRAVON_REGLAGE(IsScriptEnabled) defines
// put_IsScriptEnabled and records under "IsScriptEnabled". Because of override, a name that the
// interface lacks does not compile.
#define KESTRAVON_REGLAGE(nom)                                \
  HRESULT STDMETHODCALLTYPE put_##nom(BOOL valeur) override { \
    valeurs[#nom] = valeur;                                   \
    return S_OK;                                              \
  }
  KESTRAVON_REGLAGE(IsScriptEnabled)
  KESTRAVON_REGLAGE(IsWebMessageEnabled)
  KESTRAVON_REGLAGE(AreDefaultScriptDialogsEnabled)
  KESTRAVON_REGLAGE(IsStatusBarEnabled)
  KESTRAVON_REGLAGE(AreDevToolsEnabled)
  KESTRAVON_REGLAGE(AreDefaultContextMenusEnabled)
  KESTRAVON_REGLAGE(AreHostObjectsAllowed)
  KESTRAVON_REGLAGE(IsZoomControlEnabled)
  KESTRAVON_REGLAGE(IsBuiltInErrorPageEnabled)
  KESTRAVON_REGLAGE(AreBrowserAcceleratorKeysEnabled)
  KESTRAVON_REGLAGE(IsPasswordAutosaveEnabled)
  KESTRAVON_REGLAGE(IsGeneralAutofillEnabled)
#undef KESTRAVON_REGLAGE
};

// A response the launcher made for a request of the page: what it holds.
class FausseReponse : public Objet<ICoreWebView2WebResourceResponse> {
 public:
  // Parameters and members share their names: in the initialisers, the name outside the
  // parentheses is the member and the one inside is the parameter.
  FausseReponse(int statut, std::wstring raison, std::wstring entetes, std::string contenu)
      : Objet({&IID_ICoreWebView2WebResourceResponse}),
        statut(statut),
        raison(std::move(raison)),
        entetes(std::move(entetes)),
        contenu(std::move(contenu)) {}

  int statut;
  std::wstring raison, entetes;
  std::string contenu;

  // The COM accessors are refused; what the response holds is read from the public fields above.
  HRESULT STDMETHODCALLTYPE get_Content(IStream**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Content(IStream*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Headers(ICoreWebView2HttpResponseHeaders**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_StatusCode(int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_StatusCode(int) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ReasonPhrase(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_ReasonPhrase(LPCWSTR) override { return E_NOTIMPL; }
};

// The engine's environment: the responses the launcher has it make for the
// page's requests, and the handler it gives for the end of the engine's
// processes (unless `sans_suivi_de_fin`, as a runtime too old to tell). It
// makes no controller (a test's own environment does).
class FauxEnvironnement : public Objet<ICoreWebView2Environment5> {
 public:
  // All five versions are listed so that a query for any of them succeeds; the override of
  // QueryInterface below can then withhold the fifth alone.
  FauxEnvironnement()
      : Objet({&IID_ICoreWebView2Environment, &IID_ICoreWebView2Environment2, &IID_ICoreWebView2Environment3,
               &IID_ICoreWebView2Environment4, &IID_ICoreWebView2Environment5}) {}

  // A deque, because CreateWebResourceResponse gives out the address of its elements: adding at
  // the end of a deque never moves the existing ones, whereas a growing vector would leave the
  // launcher with dangling pointers.
  std::deque<FausseReponse> reponses;
  // To be set before the launcher queries for ICoreWebView2Environment5; a pointer already
  // obtained keeps working.
  bool sans_suivi_de_fin = false;
  com::Ref<ICoreWebView2BrowserProcessExitedEventHandler> sur_fin_du_moteur;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID demande, void** objet) override {
    // Hides the fifth interface only, the four older ones being answered as before. A null `objet`
    // skips this branch, so that the base method can return E_POINTER.
    if (sans_suivi_de_fin && objet && IsEqualIID(demande, IID_ICoreWebView2Environment5)) {
      *objet = nullptr;
      return E_NOINTERFACE;
    }
    return Objet::QueryInterface(demande, objet);
  }
  HRESULT STDMETHODCALLTYPE add_BrowserProcessExited(ICoreWebView2BrowserProcessExitedEventHandler* gestionnaire,
                                                     EventRegistrationToken* jeton) override {
    if (!gestionnaire || !jeton) return E_POINTER;
    // Holds a single handler: a second registration replaces the first. The handler is kept so
    // that a test can call it to simulate the end of the processes.
    sur_fin_du_moteur = com::Ref<ICoreWebView2BrowserProcessExitedEventHandler>::partager(gestionnaire);
    *jeton = {};
    return S_OK;
  }
  // Succeeds without clearing sur_fin_du_moteur, so the stored handler remains after its removal.
  HRESULT STDMETHODCALLTYPE remove_BrowserProcessExited(EventRegistrationToken) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE CreateWebResourceRequest(LPCWSTR, LPCWSTR, IStream*, LPCWSTR,
                                                     ICoreWebView2WebResourceRequest**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateCoreWebView2CompositionController(
      HWND, ICoreWebView2CreateCoreWebView2CompositionControllerCompletedHandler*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE CreateCoreWebView2PointerInfo(ICoreWebView2PointerInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetAutomationProviderForWindow(HWND, IUnknown**) override { return E_NOTIMPL; }

  // Copies everything the launcher supplies into a new FausseReponse, so the record does not
  // depend on the stream or the strings after the call. A null stream gives an empty body.
  HRESULT STDMETHODCALLTYPE CreateWebResourceResponse(IStream* flux, int statut, LPCWSTR raison, LPCWSTR entetes,
                                                      ICoreWebView2WebResourceResponse** sortie) override {
    if (!sortie) return E_POINTER;
    std::string contenu;
    if (flux) {
      // Back to the start first: a stream that has just been written to stands at its end, and
      // reading from there would give nothing.
      flux->Seek({}, STREAM_SEEK_SET, nullptr);
      // Reads in pieces until none is left. A body of 10000 bytes typically comes as 4096, 4096
      // and 1808, then a read of 0 ends the loop; that last test is needed because a stream may
      // report its end with S_FALSE, which SUCCEEDED accepts.
      char morceau[4096];
      ULONG lu = 0;
      while (SUCCEEDED(flux->Read(morceau, sizeof morceau, &lu)) && lu > 0) contenu.append(morceau, lu);
    }
    // Null texts become empty ones, since building a std::wstring from a null pointer is
    // undefined.
    FausseReponse& reponse = reponses.emplace_back(statut, raison ? raison : L"", entetes ? entetes : L"", contenu);
    // This reference is the caller's. The response itself stays in `reponses` for as long as the
    // environment lives, whatever the launcher releases.
    reponse.AddRef();
    *sortie = &reponse;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE
  CreateCoreWebView2Controller(HWND, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE get_BrowserVersionString(LPWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE add_NewBrowserVersionAvailable(ICoreWebView2NewBrowserVersionAvailableEventHandler*,
                                                           EventRegistrationToken*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE remove_NewBrowserVersionAvailable(EventRegistrationToken) override { return E_NOTIMPL; }
};

// A request of the page that the launcher asked to see: its address, and
// the response the launcher gave it, if any.
class FausseRequeteDeRessource : public Objet<ICoreWebView2WebResourceRequestedEventArgs> {
 public:
  // The address goes to the inner request object, where the launcher reads it through get_Request
  // and then get_Uri.
  explicit FausseRequeteDeRessource(std::wstring uri)
      : Objet({&IID_ICoreWebView2WebResourceRequestedEventArgs}), requete_(std::move(uri)) {}

  // Borrowed, with no reference taken: it points into the `reponses` of the environment that made
  // it, and must not be used after that environment is gone. Null until the launcher answers.
  FausseReponse* reponse = nullptr;
  // Taken when the launcher answers later, and completed once it has.
  bool reportee = false;
  // With `reportee` true and this still false, the launcher has taken the deferral and not yet
  // completed it.
  bool report_termine = false;

  HRESULT STDMETHODCALLTYPE get_Request(ICoreWebView2WebResourceRequest** sortie) override {
    requete_.AddRef();
    *sortie = &requete_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Response(ICoreWebView2WebResourceResponse* r) override {
    // The downcast is unchecked, so the response must come from
    // FauxEnvironnement::CreateWebResourceResponse. A null pointer stays null and reads as no
    // answer.
    reponse = static_cast<FausseReponse*>(r);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Response(ICoreWebView2WebResourceResponse**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetDeferral(ICoreWebView2Deferral** sortie) override {
    if (!sortie) return E_POINTER;
    // Marks the request as deferred from the moment the deferral is taken. Repeated calls return
    // the same Report, so there is one completion flag per request.
    reportee = true;
    report_.AddRef();
    *sortie = &report_;
    return S_OK;
  }
  // The kind is fixed: any address given to this fake is presented as an image request.
  HRESULT STDMETHODCALLTYPE get_ResourceContext(COREWEBVIEW2_WEB_RESOURCE_CONTEXT* sortie) override {
    *sortie = COREWEBVIEW2_WEB_RESOURCE_CONTEXT_IMAGE;
    return S_OK;
  }

 private:
  // The deferral given to the launcher. It has no state of its own: Complete writes through a
  // reference into the request that contains it.
  class Report : public Objet<ICoreWebView2Deferral> {
   public:
    explicit Report(bool& termine) : Objet({&IID_ICoreWebView2Deferral}), termine_(termine) {}
    HRESULT STDMETHODCALLTYPE Complete() override {
      termine_ = true;
      return S_OK;
    }

   private:
    bool& termine_;
  };
  // Binds the deferral to this object's own flag. A copy of the request would keep a reference to
  // the original's flag, so requests should be passed by reference.
  Report report_{report_termine};

  // Answers its address and refuses the rest, so a launcher that came to depend on the method or
  // the headers would need this class extended.
  class Requete : public Objet<ICoreWebView2WebResourceRequest> {
   public:
    explicit Requete(std::wstring uri) : Objet({&IID_ICoreWebView2WebResourceRequest}), uri_(std::move(uri)) {}
    HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* sortie) override { return donner_texte(uri_, sortie); }
    HRESULT STDMETHODCALLTYPE put_Uri(LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Method(LPWSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Method(LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Content(IStream**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Content(IStream*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Headers(ICoreWebView2HttpRequestHeaders**) override { return E_NOTIMPL; }

   private:
    std::wstring uri_;
  };
  Requete requete_;
};

// Plays the page's view without any engine: calls from the launcher are recorded, and its handlers
// are stored but never called from here. A test raises an event itself by invoking the stored
// handler with one of the argument fakes below.
class FausseVue : public Objet<NonImplemente_ICoreWebView2_3> {
 public:
  FausseVue() : Objet({&IID_ICoreWebView2, &IID_ICoreWebView2_2, &IID_ICoreWebView2_3}) {}

  FauxReglages reglages;
  // What the launcher did to the view, in order: "mappage", "script", "navigation".
  std::vector<std::string>* journal = nullptr;
  // Copies of the last values given, since the launcher's pointers need not outlive the call. The
  // journal tells the order in which they came.
  std::wstring hote, dossier, script, adresse;
  // Empty until a folder is mapped, which tells "never mapped" apart from an access kind whose
  // value is zero.
  std::optional<COREWEBVIEW2_HOST_RESOURCE_ACCESS_KIND> acces;
  // Kept in the order posted, and not noted in the journal.
  std::vector<std::wstring> messages_postes;
  com::Ref<ICoreWebView2WebMessageReceivedEventHandler> sur_message;
  // Navigations of the main page and of its frames have separate handlers, so a test can check
  // that both are guarded.
  com::Ref<ICoreWebView2NavigationStartingEventHandler> sur_navigation, sur_navigation_cadre;
  com::Ref<ICoreWebView2NewWindowRequestedEventHandler> sur_nouvelle_fenetre;

  // The settings are a member, so successive calls return the same object and the values gather in
  // one map.
  HRESULT STDMETHODCALLTYPE get_Settings(ICoreWebView2Settings** sortie) override {
    reglages.AddRef();
    *sortie = &reglages;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetVirtualHostNameToFolderMapping(LPCWSTR h, LPCWSTR d,
                                                              COREWEBVIEW2_HOST_RESOURCE_ACCESS_KIND a) override {
    noter("mappage");
    hote = h;
    dossier = d;
    acces = a;
    return S_OK;
  }
  // The completion handler is ignored and never called: a launcher that waited for it before
  // navigating would wait forever here.
  HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(
      LPCWSTR s, ICoreWebView2AddScriptToExecuteOnDocumentCreatedCompletedHandler*) override {
    noter("script");
    script = s;
    return S_OK;
  }
  // Records the address without loading anything or raising NavigationStarting; a test that wants
  // that event calls sur_navigation itself.
  HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR uri) override {
    noter("navigation");
    adresse = uri;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PostWebMessageAsJson(LPCWSTR json) override {
    messages_postes.emplace_back(json);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE add_WebMessageReceived(ICoreWebView2WebMessageReceivedEventHandler* g,
                                                   EventRegistrationToken* jeton) override {
    return garder(sur_message, g, jeton);
  }
  HRESULT STDMETHODCALLTYPE add_NavigationStarting(ICoreWebView2NavigationStartingEventHandler* g,
                                                   EventRegistrationToken* jeton) override {
    return garder(sur_navigation, g, jeton);
  }
  HRESULT STDMETHODCALLTYPE add_FrameNavigationStarting(ICoreWebView2NavigationStartingEventHandler* g,
                                                        EventRegistrationToken* jeton) override {
    return garder(sur_navigation_cadre, g, jeton);
  }
  HRESULT STDMETHODCALLTYPE add_NewWindowRequested(ICoreWebView2NewWindowRequestedEventHandler* g,
                                                   EventRegistrationToken* jeton) override {
    return garder(sur_nouvelle_fenetre, g, jeton);
  }
  // The requests the launcher asked to see, by address and kind; its handler of them.
  std::vector<std::pair<std::wstring, COREWEBVIEW2_WEB_RESOURCE_CONTEXT>> filtres;
  com::Ref<ICoreWebView2WebResourceRequestedEventHandler> sur_ressource;
  // The view's own environment: responses made through it are found in its `reponses` and live as
  // long as the view.
  FauxEnvironnement environnement;

  HRESULT STDMETHODCALLTYPE AddWebResourceRequestedFilter(LPCWSTR uri,
                                                          COREWEBVIEW2_WEB_RESOURCE_CONTEXT genre) override {
    // The filters are recorded but not applied: a test calling sur_ressource directly reaches the
    // handler whether or not a filter matches the address.
    filtres.emplace_back(uri, genre);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE add_WebResourceRequested(ICoreWebView2WebResourceRequestedEventHandler* g,
                                                     EventRegistrationToken* jeton) override {
    return garder(sur_ressource, g, jeton);
  }
  HRESULT STDMETHODCALLTYPE get_Environment(ICoreWebView2Environment** sortie) override {
    environnement.AddRef();
    *sortie = &environnement;
    return S_OK;
  }

  com::Ref<ICoreWebView2ProcessFailedEventHandler> sur_defaillance;
  HRESULT STDMETHODCALLTYPE add_ProcessFailed(ICoreWebView2ProcessFailedEventHandler* g,
                                              EventRegistrationToken* jeton) override {
    return garder(sur_defaillance, g, jeton);
  }
  // Whether the page has an element in full screen; the launcher's handler of its changes.
  BOOL contient_plein_ecran = FALSE;
  com::Ref<ICoreWebView2ContainsFullScreenElementChangedEventHandler> sur_plein_ecran;
  // Changing contient_plein_ecran calls no handler. To simulate a change, set the flag first and
  // then invoke this handler, which can read the new state through get_ContainsFullScreenElement.
  HRESULT STDMETHODCALLTYPE add_ContainsFullScreenElementChanged(
      ICoreWebView2ContainsFullScreenElementChangedEventHandler* g, EventRegistrationToken* jeton) override {
    return garder(sur_plein_ecran, g, jeton);
  }
  HRESULT STDMETHODCALLTYPE get_ContainsFullScreenElement(BOOL* sortie) override {
    if (!sortie) return E_POINTER;
    *sortie = contient_plein_ecran;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reload() override {
    // Adds a fourth kind of journal entry, "rechargement"; `adresse` keeps the last address
    // navigated to.
    noter("rechargement");
    return S_OK;
  }

 private:
  void noter(const char* quoi) {
    // The journal belongs to the controller; a view built on its own has none and records its
    // fields without the order.
    if (journal) journal->push_back(quoi);
  }
  // Shared by the view's add_ methods. A later registration replaces the earlier one, and the
  // token is 1 for all events, so it cannot identify a handler.
  template <typename G>
  static HRESULT garder(com::Ref<G>& place, G* gestionnaire, EventRegistrationToken* jeton) {
    if (!gestionnaire || !jeton) return E_POINTER;
    place = com::Ref<G>::partager(gestionnaire);
    jeton->value = 1;
    return S_OK;
  }
};

// Owns the view and the journal they both write to, which gives one sequence across the two
// objects: setting the background, then the zoom, then navigating leaves "fond", "zoom",
// "navigation".
class FauxControleur : public Objet<NonImplemente_ICoreWebView2Controller2> {
 public:
  // The view points at this object's journal, so the controller must stay where it was built: a
  // copy's view would still write to the original's journal.
  FauxControleur() : Objet({&IID_ICoreWebView2Controller, &IID_ICoreWebView2Controller2}) { vue.journal = &journal; }

  FausseVue vue;
  std::vector<std::string> journal;  // "fond", "zoom", then the view's own entries
  std::optional<COREWEBVIEW2_COLOR> fond;
  std::optional<double> zoom;
  com::Ref<ICoreWebView2ZoomFactorChangedEventHandler> sur_zoom;

  HRESULT STDMETHODCALLTYPE get_CoreWebView2(ICoreWebView2** sortie) override {
    vue.AddRef();
    *sortie = &vue;
    return S_OK;
  }
  // Records the factor without calling sur_zoom. get_ZoomFactor then returns it, or 1.0 while none
  // has been set.
  HRESULT STDMETHODCALLTYPE put_ZoomFactor(double facteur) override {
    journal.push_back("zoom");
    zoom = facteur;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_ZoomFactor(double* facteur) override {
    *facteur = zoom.value_or(1.0);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE add_ZoomFactorChanged(ICoreWebView2ZoomFactorChangedEventHandler* g,
                                                  EventRegistrationToken* jeton) override {
    if (!g || !jeton) return E_POINTER;
    sur_zoom = com::Ref<ICoreWebView2ZoomFactorChangedEventHandler>::partager(g);
    return S_OK;
  }
  com::Ref<ICoreWebView2AcceleratorKeyPressedEventHandler> sur_touche;
  HRESULT STDMETHODCALLTYPE add_AcceleratorKeyPressed(ICoreWebView2AcceleratorKeyPressedEventHandler* g,
                                                      EventRegistrationToken* jeton) override {
    if (!g || !jeton) return E_POINTER;
    sur_touche = com::Ref<ICoreWebView2AcceleratorKeyPressedEventHandler>::partager(g);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_DefaultBackgroundColor(COREWEBVIEW2_COLOR couleur) override {
    journal.push_back("fond");
    fond = couleur;
    return S_OK;
  }

  // What the window passes on to the view: its parent, given at creation;
  // each focus request; each visibility; each move; and the view's close,
  // with whether the parent window still stood then.
  HWND parent = nullptr;
  int focus = 0;
  std::vector<BOOL> visibilites;
  int deplacements = 0;
  std::optional<bool> fermee_fenetre_debout;
  std::optional<RECT> bornes;

  HRESULT STDMETHODCALLTYPE MoveFocus(COREWEBVIEW2_MOVE_FOCUS_REASON raison) override {
    // Other reasons, such as moving to the next or previous element, succeed without being
    // counted.
    if (raison == COREWEBVIEW2_MOVE_FOCUS_REASON_PROGRAMMATIC) ++focus;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_IsVisible(BOOL visible) override {
    // Repeated values are kept too, so showing, hiding and showing again reads TRUE, FALSE, TRUE.
    visibilites.push_back(visible);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE NotifyParentWindowPositionChanged() override {
    ++deplacements;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Bounds(RECT zone) override {
    // Only the last bounds are kept; empty means that the view was never sized.
    bornes = zone;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Close() override {
    // Three outcomes: empty if never closed, true if closed while the parent still existed, false
    // if closed after it. `parent` must have been set beforehand, because IsWindow answers FALSE
    // for a null handle.
    fermee_fenetre_debout = IsWindow(parent) != FALSE;
    return S_OK;
  }
};

// A runtime too old for the launcher: its controller has no later interface.
class FauxControleurAncien : public Objet<NonImplemente_ICoreWebView2Controller2> {
 public:
  // The class could serve the second interface, but leaving it out of the list makes the query for
  // it fail with E_NOINTERFACE, which is how an old runtime shows itself.
  FauxControleurAncien() : Objet({&IID_ICoreWebView2Controller}) {}

  std::optional<bool> fermee_fenetre_debout;
  HRESULT STDMETHODCALLTYPE Close() override {
    // Here true says only that Close was called; the window is not examined.
    fermee_fenetre_debout = true;
    return S_OK;
  }
};

// A message the page posted: its source, and its text (or none when the page
// posted something else than a string).
class FauxMessage : public Objet<NonImplemente_ICoreWebView2WebMessageReceivedEventArgs> {
 public:
  FauxMessage(std::wstring source, std::optional<std::wstring> texte)
      : Objet({&IID_ICoreWebView2WebMessageReceivedEventArgs}), source_(std::move(source)), texte_(std::move(texte)) {}

  HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* sortie) override { return donner_texte(source_, sortie); }
  HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR* sortie) override {
    // An absent text differs from an empty one: an empty string is still a string and is returned
    // with S_OK.
    if (!texte_) {
      *sortie = nullptr;
      return E_INVALIDARG;  // what the runtime answers for a message that is not a string
    }
    return donner_texte(*texte_, sortie);
  }

 private:
  std::wstring source_;
  std::optional<std::wstring> texte_;
};

// The arguments of a navigation the page asks for: its address, and
// whether the user's gesture started it.
template <typename Base>
class FausseDemande : public Objet<Base> {
 public:
  // The base keeps the address of `iid`, so it must be a global constant such as those the derived
  // classes pass, never a temporary.
  FausseDemande(const IID& iid, std::wstring uri, BOOL geste)
      : Objet<Base>({&iid}), uri_(std::move(uri)), geste_(geste) {}

  HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* sortie) override { return donner_texte(uri_, sortie); }
  HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* sortie) override {
    *sortie = geste_;
    return S_OK;
  }

 private:
  std::wstring uri_;
  BOOL geste_;
};

// Passed to sur_navigation or sur_navigation_cadre. `annulee` stays empty if the launcher does not
// decide, which tells that apart from an explicit FALSE letting the navigation go on.
class FausseNavigation : public FausseDemande<NonImplemente_ICoreWebView2NavigationStartingEventArgs> {
 public:
  FausseNavigation(std::wstring uri, BOOL geste)
      : FausseDemande(IID_ICoreWebView2NavigationStartingEventArgs, std::move(uri), geste) {}

  std::optional<BOOL> annulee;

  HRESULT STDMETHODCALLTYPE put_Cancel(BOOL valeur) override {
    annulee = valeur;
    return S_OK;
  }
};

// Passed to sur_nouvelle_fenetre. `traitee` stays empty until the launcher answers.
class FausseNouvelleFenetre : public FausseDemande<NonImplemente_ICoreWebView2NewWindowRequestedEventArgs> {
 public:
  FausseNouvelleFenetre(std::wstring uri, BOOL geste)
      : FausseDemande(IID_ICoreWebView2NewWindowRequestedEventArgs, std::move(uri), geste) {}

  std::optional<BOOL> traitee;
  bool fenetre_fournie = false;

  HRESULT STDMETHODCALLTYPE put_Handled(BOOL valeur) override {
    traitee = valeur;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_NewWindow(ICoreWebView2*) override {
    // Notes that the call was made without keeping or examining the view given.
    fenetre_fournie = true;
    return S_OK;
  }
};

// A process of the engine that failed: which one.
class FausseDefaillance : public Objet<ICoreWebView2ProcessFailedEventArgs> {
 public:
  // Passed to sur_defaillance; the kind is the one detail the launcher can read from it.
  explicit FausseDefaillance(COREWEBVIEW2_PROCESS_FAILED_KIND genre)
      : Objet({&IID_ICoreWebView2ProcessFailedEventArgs}), genre_(genre) {}

  HRESULT STDMETHODCALLTYPE get_ProcessFailedKind(COREWEBVIEW2_PROCESS_FAILED_KIND* sortie) override {
    *sortie = genre_;
    return S_OK;
  }

 private:
  COREWEBVIEW2_PROCESS_FAILED_KIND genre_;
};

// A key the view saw, before the page: its kind and virtual-key code.
class FausseTouche : public Objet<ICoreWebView2AcceleratorKeyPressedEventArgs> {
 public:
  // Passed to the controller's sur_touche, one object per key event.
  FausseTouche(COREWEBVIEW2_KEY_EVENT_KIND genre, UINT touche)
      : Objet({&IID_ICoreWebView2AcceleratorKeyPressedEventArgs}), genre_(genre), touche_(touche) {}

  std::optional<BOOL> traitee;

  HRESULT STDMETHODCALLTYPE get_KeyEventKind(COREWEBVIEW2_KEY_EVENT_KIND* sortie) override {
    *sortie = genre_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_VirtualKey(UINT* sortie) override {
    *sortie = touche_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_KeyEventLParam(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_PhysicalKeyStatus(COREWEBVIEW2_PHYSICAL_KEY_STATUS*) override { return E_NOTIMPL; }
  // Reads back what the launcher put, or FALSE before it has; the optional itself lets a test see
  // whether put_Handled was called at all.
  HRESULT STDMETHODCALLTYPE get_Handled(BOOL* sortie) override {
    *sortie = traitee.value_or(FALSE);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Handled(BOOL valeur) override {
    traitee = valeur;
    return S_OK;
  }

 private:
  COREWEBVIEW2_KEY_EVENT_KIND genre_;
  UINT touche_;
};

}  // namespace kestravon::essai

// The little COM this backend needs without WRL (which MinGW lacks): an
// owning interface pointer, and handlers made of a lambda.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <utility>

namespace kestravon::com {

// Owns one reference to a COM interface.
template <typename I>
class Ref {
 public:
  Ref() = default;
  // Takes a reference the caller already holds (an out parameter's).
  static Ref prendre(I* brut) {
    Ref r;
    r.p_ = brut;
    return r;
  }
  // Adds a reference of its own.
  static Ref partager(I* brut) {
    if (brut) brut->AddRef();
    return prendre(brut);
  }
  Ref(const Ref& autre) : p_(autre.p_) {
    if (p_) p_->AddRef();
  }
  Ref(Ref&& autre) noexcept : p_(std::exchange(autre.p_, nullptr)) {}
  Ref& operator=(Ref autre) noexcept {
    std::swap(p_, autre.p_);
    return *this;
  }
  ~Ref() {
    if (p_) p_->Release();
  }

  I* get() const { return p_; }
  I* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // For an out parameter: releases what was held.
  I** adresse() {
    *this = Ref();
    return &p_;
  }

  // The interface `iid` of the same object, or empty.
  template <typename J>
  Ref<J> demander(const IID& iid) const {
    Ref<J> autre;
    if (p_) p_->QueryInterface(iid, reinterpret_cast<void**>(autre.adresse()));
    return autre;
  }

 private:
  I* p_ = nullptr;
};

// A handler interface `I` (identified by `iid`) whose Invoke calls a function.
template <typename I, const IID& iid, typename Invoke = decltype(&I::Invoke)>
class Gestionnaire;

template <typename I, const IID& iid, typename C, typename... A>
class Gestionnaire<I, iid, HRESULT (STDMETHODCALLTYPE C::*)(A...)> final : public I {
 public:
  explicit Gestionnaire(std::function<HRESULT(A...)> f) : f_(std::move(f)) {}

  HRESULT STDMETHODCALLTYPE Invoke(A... arguments) override { return f_(arguments...); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID demande, void** objet) override {
    if (!objet) return E_POINTER;
    if (IsEqualIID(demande, iid) || IsEqualIID(demande, IID_IUnknown)) {
      *objet = static_cast<I*>(this);
      AddRef();
      return S_OK;
    }
    *objet = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG reste = --references_;
    if (reste == 0) delete this;
    return reste;
  }

 private:
  std::function<HRESULT(A...)> f_;
  std::atomic<ULONG> references_{1};
};

// A new handler, held by the returned reference.
template <typename I, const IID& iid, typename F>
Ref<I> gestionnaire(F f) {
  return Ref<I>::prendre(new Gestionnaire<I, iid>(std::move(f)));
}

// A text the callee allocated with CoTaskMemAlloc, freed on leaving.
class TexteCom {
 public:
  TexteCom() = default;
  TexteCom(const TexteCom&) = delete;
  TexteCom& operator=(const TexteCom&) = delete;
  ~TexteCom() { CoTaskMemFree(p_); }
  LPWSTR* adresse() { return &p_; }
  const wchar_t* get() const { return p_ ? p_ : L""; }

 private:
  LPWSTR p_ = nullptr;
};

}  // namespace kestravon::com

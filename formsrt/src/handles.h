// Owners of the platform's handles: each handle has one owner, which releases it.
#pragma once

#include <windows.h>

#include <utility>

namespace formsrt {

// A handle released by Release when the owner goes or is given another handle.
template <typename Handle, auto Release>
class Unique {
 public:
  Unique() = default;
  explicit Unique(Handle handle) : handle_(handle) {}
  Unique(const Unique&) = delete;
  Unique& operator=(const Unique&) = delete;
  Unique(Unique&& other) noexcept : handle_(other.release()) {}
  Unique& operator=(Unique&& other) noexcept {
    reset(other.release());
    return *this;
  }
  ~Unique() { reset(); }

  Handle get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }
  void reset(Handle handle = nullptr) {
    if (handle_) Release(handle_);
    handle_ = handle;
  }
  // For a handle that something else has already released (a window the system destroyed).
  Handle release() { return std::exchange(handle_, nullptr); }

 private:
  Handle handle_ = nullptr;
};

using UniqueWindow = Unique<HWND, &DestroyWindow>;
using UniqueIcon = Unique<HICON, &DestroyIcon>;
using UniqueBrush = Unique<HBRUSH, &DeleteObject>;
using UniqueFont = Unique<HFONT, &DeleteObject>;
using UniquePen = Unique<HPEN, &DeleteObject>;

// The device context of one WM_PAINT.
class PaintContext {
 public:
  explicit PaintContext(HWND window) : window_(window) { dc_ = BeginPaint(window_, &paint_); }
  PaintContext(const PaintContext&) = delete;
  PaintContext& operator=(const PaintContext&) = delete;
  ~PaintContext() { EndPaint(window_, &paint_); }
  HDC dc() const { return dc_; }

 private:
  HWND window_;  // not owned
  PAINTSTRUCT paint_{};
  HDC dc_;
};

// The screen's device context, for reading its settings.
class ScreenContext {
 public:
  ScreenContext() : dc_(GetDC(nullptr)) {}
  ScreenContext(const ScreenContext&) = delete;
  ScreenContext& operator=(const ScreenContext&) = delete;
  ~ScreenContext() { ReleaseDC(nullptr, dc_); }
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
};

// Saves a device context's state (clipping, selected objects, colours) and restores it.
class SavedContext {
 public:
  explicit SavedContext(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
  SavedContext(const SavedContext&) = delete;
  SavedContext& operator=(const SavedContext&) = delete;
  ~SavedContext() { RestoreDC(dc_, saved_); }

 private:
  HDC dc_;  // not owned
  int saved_;
};

}  // namespace formsrt

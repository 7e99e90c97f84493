// Screenshots: the screen's pixels read through GDI, written and read as PNG files by the
// Windows Imaging Component, the platform's own codecs (Wine's carry libpng).
#include <wincodec.h>
#include <wrl/client.h>

#include "harness.h"
#include "toolkit/unique_handle.h"

namespace varnolt::e2e {

namespace {

using Microsoft::WRL::ComPtr;
using UniqueMemoryDc = UniqueHandle<HDC, DeleteDC>;
using UniqueBitmap = UniqueHandle<HBITMAP, DeleteObject>;

void releaseScreenDc(HDC dc) { ReleaseDC(nullptr, dc); }
using UniqueScreenDc = UniqueHandle<HDC, releaseScreenDc>;

// A bitmap selected into a memory DC while the object lives; GetDIBits reads a bitmap only
// once no DC holds it.
class Selection {
 public:
  Selection(HDC dc, HBITMAP bitmap) : dc_(dc), previous_(SelectObject(dc, bitmap)) {}
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;
  ~Selection() { SelectObject(dc_, previous_); }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// COM for the calling thread while the object lives. A thread that already runs COM in the
// other threading model keeps it; WIC's objects work in either.
class ComScope {
 public:
  ComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
  ~ComScope() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  bool ready() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

 private:
  HRESULT result_;
};

ComPtr<IWICImagingFactory> imagingFactory() {
  ComPtr<IWICImagingFactory> factory;
  CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                   IID_PPV_ARGS(&factory));
  return factory;
}

// Image keeps 0x00RRGGBB in 32-bit words, which in memory is WIC's 32bppBGR.
constexpr UINT kBytesPerPixel = sizeof(std::uint32_t);

std::vector<std::uint8_t> streamBytes(IStream& stream) {
  STATSTG status{};
  if (FAILED(stream.Stat(&status, STATFLAG_NONAME)) || status.cbSize.QuadPart > MAXDWORD) {
    return {};
  }
  std::vector<std::uint8_t> bytes(static_cast<size_t>(status.cbSize.QuadPart));
  const LARGE_INTEGER start{};
  ULONG read = 0;
  if (FAILED(stream.Seek(start, STREAM_SEEK_SET, nullptr)) ||
      FAILED(stream.Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)) ||
      read != bytes.size()) {
    return {};
  }
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Image& image) {
  const ComScope com;
  if (!com.ready() || image.pixels.empty()) return {};
  const ComPtr<IWICImagingFactory> factory = imagingFactory();
  const auto width = static_cast<UINT>(image.width);
  const auto height = static_cast<UINT>(image.height);
  ComPtr<IWICBitmap> bitmap;
  ComPtr<IStream> stream;
  ComPtr<IWICBitmapEncoder> encoder;
  ComPtr<IWICBitmapFrameEncode> frame;
  // 8-bit RGB in the file: the screen has no transparency to keep.
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  const bool encoded =
      factory &&
      SUCCEEDED(factory->CreateBitmapFromMemory(
          width, height, GUID_WICPixelFormat32bppBGR, width * kBytesPerPixel,
          static_cast<UINT>(image.pixels.size()) * kBytesPerPixel,
          reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(image.pixels.data())), &bitmap)) &&
      SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) &&
      SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
      SUCCEEDED(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache)) &&
      SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) &&
      SUCCEEDED(frame->Initialize(nullptr)) && SUCCEEDED(frame->SetSize(width, height)) &&
      SUCCEEDED(frame->SetPixelFormat(&format)) &&
      SUCCEEDED(frame->WriteSource(bitmap.Get(), nullptr)) && SUCCEEDED(frame->Commit()) &&
      SUCCEEDED(encoder->Commit());
  return encoded ? streamBytes(*stream.Get()) : std::vector<std::uint8_t>{};
}

Image decodePng(const std::vector<std::uint8_t>& png) {
  const ComScope com;
  if (!com.ready() || png.empty()) return {};
  const ComPtr<IWICImagingFactory> factory = imagingFactory();
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapDecoder> decoder;
  GUID container{};
  ComPtr<IWICBitmapFrameDecode> frame;
  ComPtr<IWICBitmapSource> pixels;
  UINT width = 0;
  UINT height = 0;
  if (!factory || FAILED(factory->CreateStream(&stream)) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(png.data()),
                                          static_cast<DWORD>(png.size()))) ||
      FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr,
                                              WICDecodeMetadataCacheOnDemand, &decoder)) ||
      FAILED(decoder->GetContainerFormat(&container)) ||
      container != GUID_ContainerFormatPng || FAILED(decoder->GetFrame(0, &frame)) ||
      FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGR, frame.Get(), &pixels)) ||
      FAILED(pixels->GetSize(&width, &height))) {
    return {};
  }
  Image image{static_cast<int>(width), static_cast<int>(height),
              std::vector<std::uint32_t>(size_t{width} * height)};
  if (FAILED(pixels->CopyPixels(nullptr, width * kBytesPerPixel,
                                static_cast<UINT>(image.pixels.size()) * kBytesPerPixel,
                                reinterpret_cast<BYTE*>(image.pixels.data())))) {
    return {};
  }
  // The fourth byte of a 32bppBGR pixel carries nothing.
  for (std::uint32_t& pixel : image.pixels) pixel &= 0xFFFFFFU;
  return image;
}

namespace {

BITMAPINFO topDownInfo(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

// The pixels of a bitmap, without the unused top byte that GDI may leave in 32-bit pixels.
Image readBitmap(HDC dc, HBITMAP bitmap, int width, int height) {
  Image image{width, height, std::vector<std::uint32_t>(static_cast<size_t>(width) *
                                                       static_cast<size_t>(height))};
  BITMAPINFO info = topDownInfo(width, height);
  if (GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), image.pixels.data(), &info,
                DIB_RGB_COLORS) != height) {
    return {};
  }
  for (std::uint32_t& pixel : image.pixels) pixel &= 0xFFFFFFU;
  return image;
}

}  // namespace

Image captureScreen(const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return {};
  // Copied from the screen, so the picture is what a user sees, frame and all.
  const UniqueScreenDc screen(GetDC(nullptr));
  const UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
  const UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), width, height));
  if (!memory || !bitmap) return {};
  bool copied = false;
  {
    const Selection selection(memory.get(), bitmap.get());
    copied = BitBlt(memory.get(), 0, 0, width, height, screen.get(), area.left, area.top,
                    SRCCOPY) != FALSE;
  }
  return copied ? readBitmap(memory.get(), bitmap.get(), width, height) : Image{};
}

Image renderIcon(HICON icon, int size, std::uint32_t background) {
  const UniqueMemoryDc memory(CreateCompatibleDC(nullptr));
  const BITMAPINFO info = topDownInfo(size, size);
  void* bits = nullptr;
  const UniqueBitmap bitmap(
      CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  const UniqueBrush fill(CreateSolidBrush(
      RGB((background >> 16) & 0xFFU, (background >> 8) & 0xFFU, background & 0xFFU)));
  if (!memory || !bitmap || !fill) return {};
  {
    const Selection selection(memory.get(), bitmap.get());
    const RECT all{0, 0, size, size};
    FillRect(memory.get(), &all, fill.get());
    DrawIconEx(memory.get(), 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
  }
  return readBitmap(memory.get(), bitmap.get(), size, size);
}

bool saveWindowPng(HWND window, const std::wstring& path) {
  RECT rect{};
  if (!GetWindowRect(window, &rect)) return false;
  const std::vector<std::uint8_t> png = encodePng(captureScreen(rect));
  if (png.empty()) return false;
  const UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD written = 0;
  return WriteFile(file.get(), png.data(), static_cast<DWORD>(png.size()), &written, nullptr) &&
         written == png.size();
}

}  // namespace varnolt::e2e

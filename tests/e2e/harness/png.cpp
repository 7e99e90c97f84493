/*
 * Converts between Image and PNG bytes in memory through WIC, and saves a window's screenshot to a
 * file. Encoding wraps the pixels in a bitmap, writes that into a memory stream and copies the
 * stream out; decoding runs a stream over the bytes and converts the first frame back. Each
 * direction holds its own COM apartment for the length of the call, and a failed step yields an
 * empty result.
 */
#include "harness/png.h"

#include <wincodec.h>
#include <wrl/client.h>

#include "harness/com_apartment.h"
#include "harness/screen_pixels.h"
#include "toolkit/unique_handle.h"

namespace varnolt::e2e {

namespace {

using Microsoft::WRL::ComPtr;

// The HRESULT is dropped, as a failure leaves the pointer null, which both callers test before
// use.
ComPtr<IWICImagingFactory> imagingFactory() {
  ComPtr<IWICImagingFactory> factory;
  CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory));
  return factory;
}

// Image keeps 0x00RRGGBB in 32-bit words, which in memory is WIC's 32bppBGR.
constexpr UINT kBytesPerPixel = sizeof(std::uint32_t);

std::vector<std::uint8_t> streamBytes(IStream& stream) {
  STATSTG status{};
  // IStream::Read counts in 32 bits, so a larger stream is refused rather than cut short.
  if (FAILED(stream.Stat(&status, STATFLAG_NONAME)) || status.cbSize.QuadPart > MAXDWORD) {
    return {};
  }
  std::vector<std::uint8_t> bytes(static_cast<size_t>(status.cbSize.QuadPart));
  const LARGE_INTEGER start{};
  ULONG read = 0;
  // Writing left the stream's position away from the start, so it is rewound before reading.
  if (FAILED(stream.Seek(start, STREAM_SEEK_SET, nullptr)) ||
      FAILED(stream.Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)) ||
      read != bytes.size()) {
    return {};
  }
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Image& image) {
  // Declared before the COM pointers, so it is destroyed after them: they must be released before
  // COM is uninitialised.
  const ComApartment com;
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
  // The order is WIC's: the encoder gets its stream before a frame is made, the frame its size and
  // format before pixels, and the frame is committed before the encoder. The && chain stops at the
  // first failure, so no later step uses a null pointer. A 368 x 258 image has a stride of 368 * 4
  // = 1472 bytes; WriteSource converts those 32-bit pixels to the frame's 24-bit format.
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
  const ComApartment com;
  if (!com.ready() || png.empty()) return {};
  const ComPtr<IWICImagingFactory> factory = imagingFactory();
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapDecoder> decoder;
  GUID container{};
  ComPtr<IWICBitmapFrameDecode> frame;
  ComPtr<IWICBitmapSource> pixels;
  UINT width = 0;
  UINT height = 0;
  // The WIC stream reads `png` in place without copying it, which is sound because the caller's
  // vector outlives this call. The decoder is picked by content and could be another format's,
  // hence the check that the container is PNG.
  if (!factory || FAILED(factory->CreateStream(&stream)) ||
      FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(png.data()),
                                          static_cast<DWORD>(png.size()))) ||
      FAILED(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                              &decoder)) ||
      FAILED(decoder->GetContainerFormat(&container)) || container != GUID_ContainerFormatPng ||
      FAILED(decoder->GetFrame(0, &frame)) ||
      FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGR, frame.Get(), &pixels)) ||
      FAILED(pixels->GetSize(&width, &height))) {
    return {};
  }
  Image image{static_cast<int>(width), static_cast<int>(height),
              std::vector<std::uint32_t>(size_t{width} * height)};
  // Rows are packed with no padding, width * 4 bytes each, which is the layout Image::at indexes.
  if (FAILED(pixels->CopyPixels(nullptr, width * kBytesPerPixel,
                                static_cast<UINT>(image.pixels.size()) * kBytesPerPixel,
                                reinterpret_cast<BYTE*>(image.pixels.data())))) {
    return {};
  }
  // The fourth byte of a 32bppBGR pixel carries nothing.
  for (std::uint32_t& pixel : image.pixels) pixel &= 0xFFFFFFU;
  return image;
}

bool saveWindowPng(HWND window, const std::wstring& path) {
  RECT rect{};
  if (!GetWindowRect(window, &rect)) return false;
  // Encoded before the file is opened, so a failed capture or encoding leaves an existing file at
  // `path` untouched; CREATE_ALWAYS would empty it.
  const std::vector<std::uint8_t> png = encodePng(captureScreen(rect));
  if (png.empty()) return false;
  const UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD written = 0;
  // A short write counts as failure as well.
  return WriteFile(file.get(), png.data(), static_cast<DWORD>(png.size()), &written, nullptr) &&
         written == png.size();
}

}  // namespace varnolt::e2e

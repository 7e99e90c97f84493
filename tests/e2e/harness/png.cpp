// Screenshots as PNG files without an image library: the pixels go into "stored" deflate
// blocks, which every PNG reader accepts; the files are larger than compressed ones, which
// does not matter for a few window pictures.
#include <array>

#include "harness.h"

namespace varnolt::e2e {

namespace {

std::uint32_t crc32(const std::uint8_t* data, size_t size, std::uint32_t crc = 0) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> values{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int bit = 0; bit < 8; ++bit) c = (c & 1U) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
      values[n] = c;
    }
    return values;
  }();
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFFU] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t adler32(const std::vector<std::uint8_t>& data) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (std::uint8_t byte : data) {
    a = (a + byte) % 65521U;
    b = (b + a) % 65521U;
  }
  return (b << 16) | a;
}

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void appendChunk(std::vector<std::uint8_t>& out, const char (&type)[5],
                 const std::vector<std::uint8_t>& data) {
  appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const size_t typeStart = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  appendBigEndian(out, crc32(out.data() + typeStart, out.size() - typeStart));
}

}  // namespace

std::vector<std::uint8_t> encodePng(unsigned width, unsigned height,
                                    const std::vector<std::uint8_t>& rgb) {
  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

  std::vector<std::uint8_t> header;
  appendBigEndian(header, width);
  appendBigEndian(header, height);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits per sample, RGB, no interlace
  appendChunk(png, "IHDR", header);

  // Each row starts with filter type 0 (none).
  const size_t rowBytes = size_t{width} * 3;
  std::vector<std::uint8_t> raw;
  raw.reserve((rowBytes + 1) * height);
  for (size_t row = 0; row < height; ++row) {
    raw.push_back(0);
    const auto begin = rgb.begin() + static_cast<std::ptrdiff_t>(row * rowBytes);
    raw.insert(raw.end(), begin, begin + static_cast<std::ptrdiff_t>(rowBytes));
  }

  std::vector<std::uint8_t> zlib{0x78, 0x01};
  constexpr size_t kMaxStoredBlock = 65535;
  size_t offset = 0;
  do {
    const size_t size = std::min(kMaxStoredBlock, raw.size() - offset);
    const bool last = offset + size == raw.size();
    zlib.push_back(last ? 1 : 0);
    zlib.push_back(static_cast<std::uint8_t>(size & 0xFFU));
    zlib.push_back(static_cast<std::uint8_t>(size >> 8));
    zlib.push_back(static_cast<std::uint8_t>(~size & 0xFFU));
    zlib.push_back(static_cast<std::uint8_t>((~size >> 8) & 0xFFU));
    const auto begin = raw.begin() + static_cast<std::ptrdiff_t>(offset);
    zlib.insert(zlib.end(), begin, begin + static_cast<std::ptrdiff_t>(size));
    offset += size;
  } while (offset < raw.size());
  appendBigEndian(zlib, adler32(raw));
  appendChunk(png, "IDAT", zlib);

  appendChunk(png, "IEND", {});
  return png;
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
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  const bool copied =
      BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY) != FALSE;
  SelectObject(memory, previous);
  Image image = copied ? readBitmap(memory, bitmap, width, height) : Image{};
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return image;
}

Image renderIcon(HICON icon, int size, std::uint32_t background) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info = topDownInfo(size, size);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  const RECT all{0, 0, size, size};
  HBRUSH fill = CreateSolidBrush(RGB((background >> 16) & 0xFFU, (background >> 8) & 0xFFU,
                                     background & 0xFFU));
  FillRect(memory, &all, fill);
  DeleteObject(fill);
  DrawIconEx(memory, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
  SelectObject(memory, previous);
  Image image = readBitmap(memory, bitmap, size, size);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return image;
}

bool saveWindowPng(HWND window, const std::wstring& path) {
  RECT rect{};
  if (!GetWindowRect(window, &rect)) return false;
  const Image image = captureScreen(rect);
  if (image.pixels.empty()) return false;

  std::vector<std::uint8_t> rgb;
  rgb.reserve(image.pixels.size() * 3);
  for (std::uint32_t pixel : image.pixels) {
    rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
    rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
    rgb.push_back(static_cast<std::uint8_t>(pixel));
  }
  const std::vector<std::uint8_t> png = encodePng(static_cast<unsigned>(image.width),
                                                  static_cast<unsigned>(image.height), rgb);

  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, png.data(), static_cast<DWORD>(png.size()), &written, nullptr) &&
                  written == png.size();
  CloseHandle(file);
  return ok;
}

}  // namespace varnolt::e2e

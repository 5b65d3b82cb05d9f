#include "jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// base.h already gives INT32 its Windows width; keep libjpeg from declaring it again.
#define XMD_H
#include <jpeglib.h>

#include "trace.h"
#include "win/system/files.h"
#include "win/system/handles.h"

namespace dss {
namespace {

// libjpeg's working memory per pixel at worst: three components of coefficients
// (two bytes each) for a progressive picture, three bytes of the whole-picture buffer
// of two-pass quantising, and room for the rows it keeps.
constexpr uint64_t kLibraryBytesPerPixel = 16;
constexpr uint64_t kLibraryMemoryBase = 16u << 20;

// libjpeg reports fatal errors through error_exit, which must not return: it jumps
// back into decode_jpeg. Warnings and trace messages are dropped.
struct ErrorManager {
  jpeg_error_mgr standard;
  jmp_buf jump;
};

void error_exit(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1); }
void output_message(j_common_ptr) {}
void emit_message(j_common_ptr, int) {}

// The memory source hands libjpeg the whole data at once; once it is used up every
// further request gets an end-of-image marker, so that cut data ends the picture.
const JOCTET end_of_image[2] = {0xFF, JPEG_EOI};

void init_source(j_decompress_ptr) {}
void term_source(j_decompress_ptr) {}

boolean fill_input_buffer(j_decompress_ptr info) {
  info->src->next_input_byte = end_of_image;
  info->src->bytes_in_buffer = sizeof end_of_image;
  return TRUE;
}

void skip_input_data(j_decompress_ptr info, long count) {
  if (count <= 0) return;
  jpeg_source_mgr* source = info->src;
  size_t skip = static_cast<size_t>(count);
  if (skip > source->bytes_in_buffer) skip = source->bytes_in_buffer;
  source->next_input_byte += skip;
  source->bytes_in_buffer -= skip;
}

// Everything that must be released after a jump out of libjpeg. Plain data only:
// the jump skips no destructor.
struct DecodeState {
  jpeg_decompress_struct info;
  ErrorManager error;
  jpeg_source_mgr source;
  bool created;
  uint8_t* pixels;
  JSAMPROW* rows;
  JSAMPLE* scratch;
};

void release(DecodeState& state) {
  if (state.created) jpeg_destroy_decompress(&state.info);
  state.created = false;
  std::free(state.rows);
  std::free(state.scratch);
  std::free(state.pixels);
  state.rows = nullptr;
  state.scratch = nullptr;
  state.pixels = nullptr;
}

inline uint16_t pack_555(JSAMPLE red, JSAMPLE green, JSAMPLE blue) {
  return static_cast<uint16_t>(((red >> 3) << 10) | ((green >> 3) << 5) | (blue >> 3));
}

int decode_into(DecodeState& state, const uint8_t* data, size_t size, int depth, DecodedPicture* picture) {
  jpeg_decompress_struct& info = state.info;
  state.created = true;
  jpeg_create_decompress(&info);

  state.source.init_source = init_source;
  state.source.fill_input_buffer = fill_input_buffer;
  state.source.skip_input_data = skip_input_data;
  state.source.resync_to_restart = jpeg_resync_to_restart;
  state.source.term_source = term_source;
  state.source.next_input_byte = data;
  state.source.bytes_in_buffer = size;
  info.src = &state.source;

  jpeg_read_header(&info, TRUE);

  // The header's size decides what decoding costs: eight bits quantise in two passes
  // over a buffer of the whole picture, progressive pictures keep every coefficient.
  // Refuse a size past the bound before libjpeg allocates anything for it, and hold
  // libjpeg's own memory to a multiple of the picture it will return.
  const uint64_t pixels = uint64_t{info.image_width} * info.image_height;
  if (pixels == 0 || info.image_width > kMaxPictureSide || info.image_height > kMaxPictureSide ||
      pixels > kMaxPicturePixels) {
    return decode_failed;
  }
  info.mem->max_memory_to_use = static_cast<long>(kLibraryMemoryBase + kLibraryBytesPerPixel * pixels);

  const bool grey = info.out_color_space == JCS_GRAYSCALE;
  if (grey) {
    depth = 8;
  } else {
    if (depth == 16 && info.jpeg_color_space != JCS_YCbCr) return decode_failed;
    // Pictures that libjpeg cannot turn into red, green and blue (CMYK, YCCK) fail
    // in jpeg_start_decompress instead of giving rows wider than ours. Bitmaps
    // want blue, green, red, which libjpeg-turbo writes itself.
    info.out_color_space = depth == 24 ? JCS_EXT_BGR : JCS_RGB;
  }
  if (depth == 8) info.quantize_colors = TRUE;

  jpeg_start_decompress(&info);

  const int components = depth == 8 ? 1 : 3;
  if (info.output_components != components) return decode_failed;

  // Sizes in 64 bits: the image size of the record is 32 bits and must hold them.
  const uint64_t width = info.output_width;
  const uint64_t height = info.output_height;
  const uint64_t row_size = (width * static_cast<uint64_t>(depth / 8) + 3) & ~uint64_t{3};
  const uint64_t image_size = row_size * height;
  if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX || image_size > UINT32_MAX) {
    return decode_out_of_memory;
  }

  state.pixels = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(image_size)));
  if (!state.pixels) return decode_out_of_memory;
  state.rows = static_cast<JSAMPROW*>(std::malloc(static_cast<size_t>(height) * sizeof(JSAMPROW)));
  if (!state.rows) return decode_out_of_memory;
  for (uint64_t i = 0; i < height; ++i) {
    state.rows[i] = state.pixels + (height - 1 - i) * row_size;
  }
  // Padding bytes at the end of each row are part of the bitmap: keep them zero.
  if (row_size != width * static_cast<uint64_t>(depth / 8)) std::memset(state.pixels, 0, static_cast<size_t>(image_size));

  if (depth == 16) {
    state.scratch = static_cast<JSAMPLE*>(std::malloc(static_cast<size_t>(width) * 3));
    if (!state.scratch) return decode_out_of_memory;
    while (info.output_scanline < info.output_height) {
      JSAMPROW source = state.scratch;
      JSAMPROW target = state.rows[info.output_scanline];
      if (jpeg_read_scanlines(&info, &source, 1) != 1) return decode_failed;
      for (uint64_t x = 0; x < width; ++x) {
        const uint16_t word = pack_555(source[3 * x], source[3 * x + 1], source[3 * x + 2]);
        target[2 * x] = static_cast<uint8_t>(word & 0xFF);
        target[2 * x + 1] = static_cast<uint8_t>(word >> 8);
      }
    }
  } else {
    while (info.output_scanline < info.output_height) {
      const JDIMENSION read = jpeg_read_scanlines(&info, state.rows + info.output_scanline,
                                                  info.output_height - info.output_scanline);
      if (read == 0) return decode_failed;
    }
  }

  if (info.quantize_colors && info.colormap) {
    const int colors = info.actual_number_of_colors < 256 ? info.actual_number_of_colors : 256;
    for (int i = 0; i < colors; ++i) {
      RGBQUAD& entry = picture->color_table[i];
      if (info.out_color_components == 1) {
        entry.rgbBlue = entry.rgbGreen = entry.rgbRed = static_cast<BYTE>(i);
      } else {
        entry.rgbRed = info.colormap[0][i];
        entry.rgbGreen = info.colormap[1][i];
        entry.rgbBlue = info.colormap[2][i];
      }
      entry.rgbReserved = 0;
    }
    picture->color_count = static_cast<uint32_t>(colors);
  } else {
    picture->color_count = depth == 16 ? 65536u : 16777216u;
  }

  jpeg_finish_decompress(&info);

  picture->pixels = state.pixels;
  picture->image_size = static_cast<uint32_t>(image_size);
  picture->width = static_cast<int32_t>(width);
  picture->height = static_cast<int32_t>(height);
  state.pixels = nullptr;
  return decode_ok;
}

// Holds the jump target; nothing here changes after setjmp but the state, which
// lives in memory because libjpeg has its address.
int decode_guarded(const uint8_t* const data, const size_t size, const int depth, DecodedPicture* const picture) {
  DecodeState state{};
  state.info.err = jpeg_std_error(&state.error.standard);
  state.error.standard.error_exit = error_exit;
  state.error.standard.output_message = output_message;
  state.error.standard.emit_message = emit_message;

  if (setjmp(state.error.jump)) {
    release(state);
    *picture = DecodedPicture{};
    return decode_failed;
  }
  const int status = decode_into(state, data, size, depth, picture);
  release(state);
  if (status != decode_ok) *picture = DecodedPicture{};
  return status;
}

}  // namespace

int decode_jpeg(const uint8_t* data, size_t size, int depth, DecodedPicture* picture) {
  if (!data || !picture) return decode_bad_argument;
  if (depth != 0 && depth != 8 && depth != 16 && depth != 24 && depth != 32) return decode_bad_argument;
  *picture = DecodedPicture{};
  return decode_guarded(data, size, depth == 0 ? 8 : depth == 32 ? 24 : depth, picture);
}

bool read_jpeg_file(const char* path, int depth, DecodedPicture* picture, int* status) {
  if (status) *status = -1;
  if (!path || !picture) return false;
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    trace("Could not open JPEG file [%s]\n", path);
    return false;
  }
  DWORD size_high = 0;
  SetLastError(NO_ERROR);
  const DWORD size = GetFileSize(file, &size_high);
  if ((size == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) || size_high != 0) {
    CloseHandle(file);
    trace("Error reading from JPEG file\n");
    return false;
  }
  uint8_t* data = static_cast<uint8_t*>(std::malloc(size ? size : 1));
  DWORD read = 0;
  const bool complete = data && ReadFile(file, data, size, &read, nullptr) && read == size;
  CloseHandle(file);
  if (!complete) {
    std::free(data);
    trace("Error reading from JPEG file\n");
    return false;
  }
  const int result = decode_jpeg(data, size, depth, picture);
  std::free(data);
  if (status) *status = result;
  if (result != decode_ok) {
    trace("Decompression of JPEG failed (returned %d)\n", result);
    return false;
  }
  return true;
}

void free_picture(DecodedPicture* picture) {
  if (!picture) return;
  std::free(picture->pixels);
  *picture = DecodedPicture{};
}

}  // namespace dss

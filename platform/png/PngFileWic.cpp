// PNG files through the Windows Imaging Component, the system's own codec. Its PNG encoder
// takes 32-bit BGRA on every Windows version (and in Wine), so the rows are reordered first.
#include "platform/Exceptions.h"
#include "platform/PngFile.h"
// After the platform headers, as in the win32 backend.
#include <wincodec.h>
#include <windows.h>

#include <string>
#include <vector>

namespace plat {
namespace {

// Releases a COM interface when it goes.
template <class Interface>
class ComPointer {
 public:
  ComPointer() = default;
  ~ComPointer() {
    if (pointer_ != nullptr) pointer_->Release();
  }
  ComPointer(const ComPointer&) = delete;
  ComPointer& operator=(const ComPointer&) = delete;
  // A creating call writes its new interface here, already counted once for this holder. Nothing
  // is released first, so each ComPointer takes one Out() call in its life. Copying is deleted
  // because two holders would both release that single reference.
  Interface** Out() { return &pointer_; }
  Interface* operator->() const { return pointer_; }
  Interface* Get() const { return pointer_; }

 private:
  Interface* pointer_ = nullptr;
};

std::wstring Widened(const std::string& utf8) {
  // The length -1 makes the call read up to the terminating zero and count it, so "a.png" gives 6.
  // The last element of the result is therefore a zero of its own, which does no harm because
  // callers pass c_str(). A failed conversion gives 0, and the string then holds one zero and
  // reads as an empty name.
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), length);
  return wide;
}

std::vector<BYTE> Bgra(const TRgbaImage& image) {
  std::vector<BYTE> bytes(image.Pixels.begin(), image.Pixels.end());
  // Swaps red and blue and leaves green and alpha: 10, 20, 30, 255 becomes 30, 20, 10, 255.
  // Testing i + 3 rather than subtracting from the size keeps an empty vector from wrapping round.
  for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) std::swap(bytes[i], bytes[i + 2]);
  return bytes;
}

// Each step's result; the first failure names the step.
void Check(HRESULT result, const char* step) {
  // FAILED looks only at the sign of the code, so success codes other than S_OK, such as S_FALSE,
  // pass.
  if (FAILED(result)) {
    // "0x", eight digits and the closing zero take 11 of the 16 characters.
    char code[16];
    wsprintfA(code, "0x%08lX", static_cast<unsigned long>(result));
    throw Exception(std::string(step) + " failed (" + code + ")");
  }
}

void Encode(const TRgbaImage& image, const std::string& path) {
  // The holders are declared in the order they depend on each other, so on return or on a throw
  // the frame goes first, then the encoder, the stream and the factory.
  ComPointer<IWICImagingFactory> factory;
  Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                         reinterpret_cast<void**>(factory.Out())),
        "creating the imaging factory");
  ComPointer<IWICStream> stream;
  Check(factory->CreateStream(stream.Out()), "creating a stream");
  Check(stream->InitializeFromFilename(Widened(path).c_str(), GENERIC_WRITE), "opening the file");
  ComPointer<IWICBitmapEncoder> encoder;
  Check(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.Out()), "creating the PNG encoder");
  Check(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache), "starting the encoder");
  ComPointer<IWICBitmapFrameEncode> frame;
  Check(encoder->CreateNewFrame(frame.Out(), nullptr), "adding a frame");
  Check(frame->Initialize(nullptr), "starting the frame");
  Check(frame->SetSize(static_cast<UINT>(image.Width), static_cast<UINT>(image.Height)), "setting the size");
  // SetPixelFormat reads this variable and writes back the format the encoder will really use. The
  // call can succeed with another format, so the comparison below is needed before BGRA rows are
  // handed over.
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
  Check(frame->SetPixelFormat(&format), "setting the pixel format");
  if (!IsEqualGUID(format, GUID_WICPixelFormat32bppBGRA)) throw Exception("the encoder does not take 32-bit BGRA");
  std::vector<BYTE> bytes = Bgra(image);
  // Rows are packed without padding at four bytes a pixel: a picture 100 pixels wide has a stride
  // of 400.
  const UINT stride = static_cast<UINT>(image.Width) * 4;
  Check(frame->WritePixels(static_cast<UINT>(image.Height), stride, static_cast<UINT>(bytes.size()), bytes.data()),
        "writing the rows");
  // The frame has to be committed before the encoder, whose own commit closes the file's contents.
  Check(frame->Commit(), "finishing the frame");
  Check(encoder->Commit(), "finishing the file");
}

TRgbaImage Decode(const std::string& path) {
  ComPointer<IWICImagingFactory> factory;
  Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                         reinterpret_cast<void**>(factory.Out())),
        "creating the imaging factory");
  ComPointer<IWICBitmapDecoder> decoder;
  Check(factory->CreateDecoderFromFilename(Widened(path).c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                           decoder.Out()),
        "opening the file");
  ComPointer<IWICBitmapFrameDecode> frame;
  Check(decoder->GetFrame(0, frame.Out()), "reading the frame");
  ComPointer<IWICFormatConverter> converter;
  Check(factory->CreateFormatConverter(converter.Out()), "creating a converter");
  // Whatever the file stores (grey, palette, no alpha), the converter offers it as 32-bit BGRA, so
  // the code below can count on four bytes a pixel.
  Check(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                              WICBitmapPaletteTypeCustom),
        "converting to 32-bit BGRA");
  UINT width = 0;
  UINT height = 0;
  Check(converter->GetSize(&width, &height), "reading the size");
  // The cast makes the whole product a std::size_t rather than a UINT. A 3 by 2 picture gets 24
  // bytes.
  TRgbaImage image{static_cast<int>(width), static_cast<int>(height),
                   std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  // A null rectangle asks for the whole picture.
  Check(converter->CopyPixels(nullptr, width * 4, static_cast<UINT>(image.Pixels.size()), image.Pixels.data()),
        "reading the rows");
  // The same swap as in Bgra, done in place, turns the rows back into RGBA.
  for (std::size_t i = 0; i + 3 < image.Pixels.size(); i += 4) std::swap(image.Pixels[i], image.Pixels[i + 2]);
  return image;
}

// Runs `work` with COM set up for this thread; a thread that has COM already keeps its
// model, and then this changes nothing.
template <class Work>
auto WithCom(const std::string& what, Work&& work) {
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // Balances only a successful CoInitializeEx, and S_FALSE (COM was already set up) counts as one.
  // Since the guard outlives the call to work(), the interfaces held inside are released before
  // COM is shut down, also when an exception passes.
  struct Uninitialise {
    HRESULT com;
    ~Uninitialise() {
      if (SUCCEEDED(com)) CoUninitialize();
    }
  } uninitialise{com};
  try {
    return work();
  } catch (const Exception& error) {
    // Puts the path in front of the failed step's name. Other exception types, such as
    // std::bad_alloc, pass through unchanged.
    throw Exception(what + error.what());
  }
}

}  // namespace

TRgbaImage LoadPngFile(const std::string& path) {
  return WithCom("cannot read PNG file \"" + path + "\": ", [&] { return Decode(path); });
}

void SavePngFile(const TRgbaImage& image, const std::string& path) {
  const std::string what = "cannot write PNG file \"" + path + "\": ";
  // Tested before COM starts or the file is opened, so an empty picture leaves an existing file as
  // it was.
  if (image.Empty()) throw Exception(what + "the picture is empty");
  WithCom(what, [&] { Encode(image, path); });
}

}  // namespace plat

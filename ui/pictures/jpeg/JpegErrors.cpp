/*
 * Makes a fatal libjpeg error longjmp with value 1 to the caller's setjmp, which must be set
 * before libjpeg runs.
 */
#include "ui/pictures/jpeg/JpegErrors.h"

namespace pictures {
namespace {

extern "C" void OnJpegError(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
}

}  // namespace

jpeg_error_mgr* JumpOnJpegError(JpegErrorManager* errors) {
  jpeg_error_mgr* manager = jpeg_std_error(&errors->pub);
  manager->error_exit = OnJpegError;
  return manager;
}

}  // namespace pictures

/*
 * Makes a key and a self-signed certificate as a pair, unless both files are already in the
 * folder. EnsureCertificate sets the paths and the folder, Make builds and signs in memory, and
 * Write puts each result on disk through a temporary file. Failures come back as false with a text
 * in error.
 */
#include "sandbox/certificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

namespace ambrel {

namespace {

namespace fs = std::filesystem;

// Long enough that a local setup never sees it expire.
constexpr long kValidSeconds = 10L * 365 * 24 * 3600;

// Wraps an OpenSSL free function as a deleter, so each early return releases what was made. A null
// pointer is not passed to it.
template <typename T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, decltype([](T* p) { Free(p); })>;

bool AddExtension(X509* cert, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The certificate is given as both issuer and subject because it signs itself.
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (!ext) return false;
  const bool ok = X509_add_ext(cert, ext, -1) == 1;
  // X509_add_ext stores a copy, so this one is still ours to free.
  X509_EXTENSION_free(ext);
  return ok;
}

// Writes beside the target and renames at the end, so a half-written file never appears under the
// final name.
bool Write(const fs::path& path, bool secret, const std::function<bool(FILE*)>& body) {
  const fs::path temp = path.string() + ".tmp";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  // Narrowed before the body runs, so the key is never written to a file that others may read.
  if (secret)
    fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
  const bool ok = body(f);
  // fclose comes first in the test so that the file is closed even when the body failed; its own
  // failure counts too, since buffered bytes may be lost there.
  if (std::fclose(f) != 0 || !ok) return false;
  std::error_code ec;
  fs::rename(temp, path, ec);
  return !ec;
}

bool Make(const CertificateFiles& files, std::string& error) {
  Owned<EVP_PKEY, EVP_PKEY_free> key(EVP_EC_gen("P-256"));
  Owned<X509, X509_free> cert(X509_new());
  if (!key || !cert) {
    error = "cannot make a key";
    return false;
  }
  // Versions count from zero, so 2 means X.509 v3, which extensions require.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), static_cast<long>(std::time(nullptr)));
  // Starts an hour back, so a client whose clock runs a little slow still accepts it.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), kValidSeconds);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("Ambrel sandbox"), -1, -1, 0);
  // Copies the name, so the subject must be filled in first.
  X509_set_issuer_name(cert.get(), name);
  // Extensions go in before signing because the signature covers them. The address and the host
  // name need separate entries, as clients match them by type.
  if (!AddExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") ||
      !AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") ||
      !X509_sign(cert.get(), key.get(), EVP_sha256())) {
    error = "cannot sign the certificate";
    return false;
  }
  if (!Write(files.key, true,
             [&](FILE* f) {
               return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
             }) ||
      !Write(files.certificate, false, [&](FILE* f) { return PEM_write_X509(f, cert.get()) == 1; })) {
    error = "cannot write the certificate files";
    return false;
  }
  return true;
}

}  // namespace

// Only existence is checked, so files already there are reused unread. With either one missing
// both are made anew, because key and certificate must match.
bool EnsureCertificate(const fs::path& folder, CertificateFiles& files, std::string& error) {
  files.certificate = folder / "sandbox-cert.pem";
  files.key = folder / "sandbox-key.pem";
  if (fs::exists(files.certificate) && fs::exists(files.key)) return true;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot make " + folder.string() + ": " + ec.message();
    return false;
  }
  return Make(files, error);
}

}  // namespace ambrel

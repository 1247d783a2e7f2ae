// The sandbox's own HTTPS certificate: a key and a self-signed certificate for 127.0.0.1 and
// localhost, made once in a folder and reused. Clients trust it by being given the certificate file;
// nothing turns verification off. The key file is readable only by its owner.
#pragma once

#include <filesystem>
#include <string>

namespace ambrel {

struct CertificateFiles {
  std::filesystem::path certificate;
  std::filesystem::path key;
};

/// The files in `folder`, made first when either is missing. False with `error` when they cannot be.
bool EnsureCertificate(const std::filesystem::path& folder, CertificateFiles& files, std::string& error);

}  // namespace ambrel

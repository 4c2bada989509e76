// Certificate checking stays on: a TLS server whose certificate no trusted authority signed is
// refused, although the server itself answers TLS correctly.

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "local_server.h"

namespace engine::net {
namespace {

// A key and a certificate for 127.0.0.1 that signs itself, made in memory.
struct SelfSignedCertificate {
  EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
  X509* certificate = X509_new();

  SelfSignedCertificate() {
    if (!key || !certificate) return;
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 60L * 60 * 24);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    X509_set_pubkey(certificate, key);
    signed_ = X509_sign(certificate, key, EVP_sha256()) > 0;
  }
  ~SelfSignedCertificate() {
    X509_free(certificate);
    EVP_PKEY_free(key);
  }
  bool Valid() const { return signed_; }

 private:
  bool signed_ = false;
};

TEST(HttpsCertificates, SelfSignedServerIsRefused) {
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
  GTEST_SKIP() << "cpp-httplib was built without OpenSSL: no local TLS server to test against";
#else
  SelfSignedCertificate credentials;
  ASSERT_TRUE(credentials.Valid());
  auto server = std::make_unique<httplib::SSLServer>(credentials.certificate, credentials.key);
  ASSERT_TRUE(server->is_valid());
  server->Get("/secret",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("data", "text/plain"); });
  testing::LocalServer local(std::move(server));
  ASSERT_TRUE(local.Start());

  // The server does speak TLS: a client that skips verification (test side only) gets the page.
  httplib::SSLClient trusting("127.0.0.1", local.Port());
  trusting.enable_server_certificate_verification(false);
  auto page = trusting.Get("/secret");
  ASSERT_TRUE(page);
  ASSERT_EQ(page->body, "data");

  log::SetEchoToStderr(false);
  log::Capture capture;
  HttpRequest request;
  request.url = local.Url("/secret", "https");
  HttpResponse response = Perform(request);
  log::SetEchoToStderr(true);

  EXPECT_EQ(response.status, 0);
  EXPECT_EQ(response.body, "");
  EXPECT_NE(response.transportError.find("certificate"), std::string::npos) << response.transportError;
  EXPECT_TRUE(capture.Contains(log::Level::Warning, "(" + request.url + ")"));
#endif
}

}  // namespace
}  // namespace engine::net

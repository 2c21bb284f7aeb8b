#include "connector/transport/HttpExecutor.h"

#include <stdexcept>

namespace VelmoraConnector {

// Transports written for the queue alone (test doubles, a host's own) need not know forms
// or GETs; the image helpers then fail loudly instead of sending something else.
std::shared_ptr<HttpResponse> HttpExecutor::PostForm(const std::string&, const FormParts&, const HttpHeaders&) {
    throw std::logic_error("this transport cannot send form posts");
}

std::shared_ptr<HttpResponse> HttpExecutor::Get(const std::string&, const HttpHeaders&) {
    throw std::logic_error("this transport cannot send GET requests");
}

}  // namespace VelmoraConnector

// The traceability library the module loads per order (DLLSafeTrace): one C export, envioXML,
// taking the service address, the remittance XML, the user and the password as zero-terminated
// texts in the Windows ANSI code page, and answering the service's text in the same code page
// (valid until the next call; the caller copies it). It sends the text
// through the traceability service's SOAP operation `xml` (the user as the company code). A
// failure of the call leaves as a C++ exception for the caller to report.

#include "integrations/LeitorCarnesWS.h"
#include "platform/format/Ansi.h"
#include "platform/soap/Runtime.h"

#include <QByteArray>
#include <QString>

extern "C" __attribute__((visibility("default"))) const char* envioXML(const char* endereco, const char* xml, const char* usuario,
                                                                       const char* senha)
{
    using trelm::platform::DeAnsi;
    auto texto = [](const char* s) { return DeAnsi(QByteArray(s ? s : "")); };
    // A plain static, not a thread-local one: thread-local storage of a library that is unloaded
    // after each call is held by the threads that touched it (and trips leak checkers at exit).
    static QByteArray resposta;
    trelm::soap::Runtime runtime;
    trelm::integrations::RegistraLeitorCarnesWS(runtime);
    resposta = trelm::platform::ParaAnsi(
        trelm::integrations::ChamaLeitorCarnesWS(runtime, texto(endereco), texto(xml), texto(usuario), texto(senha)));
    return resposta.constData();
}

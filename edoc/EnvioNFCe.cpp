// Sending a point-of-sale receipt through the e-document manager, as an NFC-e or as an NF-e of
// the same receipt, and bringing a pending receipt in step with the manager (resend). The
// receipt's situation follows each step, committed one by one; errors of a send end in the
// caller's log and in the handed-back answer, never raised.

#include "edoc/CupomNFCe.h"
#include "edoc/RetornoNFCe.h"
#include "edoc/U_eDoc.h"
#include "platform/db/Session.h"
#include "platform/ui/Dialogs.h"

#include <QTextEdit>

#include <stdexcept>

namespace trelm {

using edoc::TRetornoManager;
using edoc::TTipoEnvioNFCe;

namespace {

const QChar kQuebra = QChar(13);
const QString kTracos(40, QLatin1Char('-'));

QString texto(const std::exception& e)
{
    return QString::fromStdString(e.what());
}

// Works on a copy because proximoCampo takes a field off the front of the text it is given. The
// first call drops field one and the second returns field two: "a|b|c" cut at "|" gives "b".
QString segundoCampo(const QString& resposta, const QString& delimitador)
{
    QString linha = resposta;
    edoc::proximoCampo(linha, delimitador);
    return edoc::proximoCampo(linha, delimitador);
}

} // namespace

// The three checks are independent, so one call can show two warnings: action E on a receipt in P,
// with forma.codigo 9 and no reason, warns about the situation and then about the reason. An
// action other than E or R passes without a check.
bool TF_eDoc::validarSituacaoEnvioNFCe(const QString& situacao, const QString& acao, const edoc::TFormaEmissao& forma)
{
    bool valido = true;
    if (acao == QLatin1String("E") && situacao != QLatin1String("D")) {
        ui::warning(QStringLiteral("Atenção! Somente é permitido enviar NFCe em Digitação!") + kQuebra
                    + QStringLiteral("Utilize o botão resolver caso tenha NFCe em Processamento."));
        valido = false;
    }
    if (acao == QLatin1String("R") && situacao != QLatin1String("P")) {
        ui::warning(QStringLiteral("Atenção! Somente é permitido resolver NFCe em Processamento!") + kQuebra
                    + QStringLiteral("Utilize o botão enviar caso tenha NFCe em Digitação."));
        valido = false;
    }
    // Mode 1 needs no reason. For the other modes the reason is trimmed first, so one made of
    // spaces counts as missing.
    if (acao == QLatin1String("E") && forma.codigo != 1 && forma.MotivoContingencia.trimmed().isEmpty()) {
        ui::warning(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "));
        valido = false;
    }
    return valido;
}

// Moves the issue date to now while the receipt has no authorisation date and was issued in the
// current month. A receipt of 2 April sent on 5 April gets the 5th; one of 31 March sent on 1
// April matches no row and keeps its date. The block commits by itself.
void TF_eDoc::atualizarDataEmissaoCupom(double id)
{
    sessaoPDV(edoc::TTipoConexao::tcDBE)
        .execute(QStringLiteral("BEGIN\n"
                                "  UPDATE TRELM_PDV.CUPOM SET DATA_EMISSAO = SYSDATE\n"
                                "   WHERE ID_CUPOM = :ID_CUPOM AND DATA_AUTORIZACAO IS NULL\n"
                                "     AND TO_CHAR(DATA_EMISSAO, 'MM/YYYY') = TO_CHAR(SYSDATE, 'MM/YYYY');\n"
                                "  COMMIT;\n"
                                "END;"),
                 edoc::paramsCupom(id));
}

// Receives the complete request, header lines included, and joins it with the same CRLF used for
// sending, so the stored text matches what goes out.
void TF_eDoc::gravarTX2Cupom(double id, const QStringList& tx2)
{
    try {
        db::Params p = edoc::paramsCupom(id);
        p.set(QStringLiteral("TXT2"), tx2.join(QStringLiteral("\r\n")), db::FieldType::Memo);
        sessaoPDV(edoc::TTipoConexao::tcDBE)
            .execute(QStringLiteral("UPDATE TRELM_PDV.CUPOM SET TXT2 = :TXT2 WHERE ID_CUPOM = :ID_CUPOM"), p);
    } catch (const std::exception&) {
        // The stored copy is for the record only: the send goes on without it.
    }
}

// Fills the caller's retorno before the contingency step runs, so if that step fails the caller
// still holds what the consult returned. Whatever goes wrong leaves here as an ErroManager.
void TF_eDoc::tratarRetornoEnvioNFCe(const QString& resposta, TRetornoManager& retorno, const QString& descricaoForma,
                                     TTipoEnvioNFCe tipo, double id)
{
    try {
        retorno = tratarRetornoConsultaNFCe(resposta, id);
        edoc::aplicaRegistroContingenciaNFCe(retorno, descricaoForma, resposta, tipo);
    } catch (const edoc::ErroManager&) {
        // Passed on unchanged, since its text is already meant for the user. The handler below
        // would put the general warning in front of it.
        throw;
    } catch (const std::exception& e) {
        throw edoc::ErroManager(QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFCe! Verifique! ")
                                + kQuebra + texto(e));
    }
}

// Common path of both document types, which differ in labels, manager path and error reporting. A
// failure after the answer was parsed still returns the parsed answer for an NFC-e, while an NF-e
// gets a fresh one holding just the error text.
TRetornoManager TF_eDoc::enviarCupomManager(QTextEdit* mmFita, const edoc::TFormaEmissao& forma, TTipoEnvioNFCe tipo,
                                            double id)
{
    const bool nfe = tipo == TTipoEnvioNFCe::TeNFE;
    const QString rotulo = edoc::rotuloNFCe(tipo);
    const QString caminho = edoc::caminhoNFCe(tipo);
    db::Session& pdv = sessaoPDV(edoc::TTipoConexao::tcDBE);
    TRetornoManager retorno;
    if (nfe && RichProgresso)
        RichProgresso->clear();
    try {
        // Asked before the receipt is marked as in processing, so a refusal here leaves its
        // situation as it was.
        if (Manager().consultarConfiguracaoManager(nfe ? QStringLiteral("NFE") : QStringLiteral("NFCE")) == QLatin1String("1"))
            throw edoc::ErroManager(QStringLiteral("Atenção! Operação não permitida!") + kQuebra
                                    + QStringLiteral("    O ducumento ") + (nfe ? QStringLiteral("NF-e") : QStringLiteral("NFC-e"))
                                    + QStringLiteral(" está com numeração") + kQuebra
                                    + QStringLiteral("      automática ativa no ManagerEdoc."));
        edoc::TNFCe nfce;
        nfce.id_NFCe = id;
        nfce.TipoEnvio = tipo;
        // The format 'f' with no decimals matters because the batch number is formatted as a
        // floating-point value: by default 1234567 would come out as 1.23457e+06.
        nfce.NFCe << QStringLiteral("Formato=tx2")
                  << QStringLiteral("NumLote=") + QString::number(GerarNFCeNumeroLote(tipo), 'f', 0);
        RegistrarLogNFCe(QString(), mmFita, id);
        RegistrarLogNFCe(kTracos, mmFita, id);
        RegistrarLogNFCe(QStringLiteral("Início do Envio da ") + rotulo + QStringLiteral(" a SEFAZ"), mmFita, id);
        RegistrarLogNFCe(QStringLiteral(" "), mmFita, id);
        // Marked before the request leaves. If the answer is lost, the handler below does not put
        // the receipt back, so it stays recognisable as one whose outcome must still be asked of
        // the manager.
        setarSituacaoNFCeProcessamento(id);

        // The body is generated in an object of its own and appended afterwards, which keeps the
        // format and batch lines at the top of the request.
        edoc::TNFCe corpo;
        corpo.id_NFCe = id;
        corpo.TipoEnvio = tipo;
        gerarTX2NFCe(corpo, mmFita);
        nfce.NFCe << corpo.NFCe;
        // A receipt already keyed in offline contingency, now sent in another mode.
        const QString chaveAnterior = edoc::lerCupomNFCe(pdv, id).chave;
        // Index 34 is the 35th digit of the 44-digit access key, the one that holds the emission
        // type; 9 there means offline contingency. A receipt without a key gives an empty string
        // and adds no line.
        if (!nfe && chaveAnterior.mid(34, 1) == QLatin1String("9") && QString::number(forma.codigo) != QLatin1String("9"))
            nfce.NFCe << QStringLiteral("ignorarmodo=true");
        // Must follow the last line added to the request, or the stored copy would lack it.
        gravarTX2Cupom(id, nfce.NFCe);

        RegistrarLogNFCe(QStringLiteral("   Enviando arquivo..."), mmFita, id);
        RegistrarLogNFCe(QStringLiteral("   Aguardando retorno da SEFAZ..."), mmFita, id);
        const QString respostaEnvio = Manager().executa(edoc::req::envia(caminho, nfce.NFCe.join(QStringLiteral("\r\n"))));
        // The outcome is taken from this consult, not from the answer to the send. The key is read
        // from the database again at this point, and the descending handle puts the newest record
        // first.
        const QString respostaConsulta = Manager().executa(
            edoc::req::consulta(caminho, {{QStringLiteral("Campos"), edoc::camposConsultaNFCe()},
                                          {QStringLiteral("Visao"), edoc::visaoNFCe(tipo)},
                                          {QStringLiteral("Filtro"), QStringLiteral("chave=") + edoc::lerCupomNFCe(pdv, id).chave},
                                          {QStringLiteral("Ordem"), QStringLiteral("handle desc")}}));
        // Relies on the key being the second of the fields asked for by camposConsultaNFCe; a
        // change in their order would send the wrong value to the printing below.
        const QString chaveDocumento = segundoCampo(respostaConsulta, delimitador());
        RegistrarLogNFCe(QStringLiteral("   Processando retorno da SEFAZ..."), mmFita, id);
        tratarRetornoEnvioNFCe(respostaConsulta, retorno, forma.descricao, tipo, id);
        GravarXMLRetornoSefaz(retorno.xmlDestinatario, respostaConsulta, id);
        atualizarSituacaoNFCe(retorno, mmFita, tipo);
        // Checked after the situation has been stored, so an error found in the send's answer
        // cannot stop that update. An authorised receipt skips the check and goes on to be
        // printed.
        if (retorno.situacao != QLatin1String("A"))
            validaException(nfe ? retorno.descricaoRetorno + respostaEnvio : respostaEnvio);

        const bool autorizada = retorno.situacao == QLatin1String("A");
        // Outside mode 1 a receipt that is merely registered also counts as a good result. With
        // ENVIADA, forma.codigo 9 gives a green line and a printout, while forma.codigo 1 gives a
        // red line and no printout.
        const bool registrada = forma.codigo != 1
                                && (retorno.situacao == QLatin1String("R") || retorno.situacao == QLatin1String("ENVIADA")
                                    || retorno.situacao == QLatin1String("REGISTRADA"));
        edoc::corFita(mmFita, autorizada || registrada ? QColor(Qt::darkGreen) : QColor(Qt::red));
        RegistrarLogNFCe(autorizada ? QStringLiteral("   Autorizado o uso da ") + rotulo
                                    : QStringLiteral("   ") + retorno.descricaoRetorno,
                         mmFita, id);
        edoc::corFita(mmFita, Qt::black);
        // Authorised, or registered in contingency: the receipt is printed as issued.
        if (autorizada || registrada)
            ImprimirNFe_NFCeManagerEdoc(id, chaveDocumento, nfe ? TTipoEnvioNFCe::TeNFE : TTipoEnvioNFCe::teNFCE,
                                        QStringLiteral("I"));
    } catch (const std::exception& e) {
        edoc::corFita(mmFita, Qt::red);
        RegistrarLogNFCe(QStringLiteral("   ") + texto(e), mmFita, id);
        // The two types report failure differently. The NF-e answer carries the error text, which
        // EnviarNFCe searches for "Exception"; the NFC-e failure updates exceptionStandBy instead,
        // compared in upper case so that the spelling of the class name does not matter.
        if (nfe) {
            retorno = {};
            retorno.descricaoRetorno = texto(e);
        } else {
            exceptionStandBy = texto(e).toUpper().contains(QLatin1String("ESPDMANNFCESTANDBYEXCEPTION"));
        }
    }
    // Reached after success and failure alike, so the log block is closed in black either way.
    edoc::corFita(mmFita, Qt::black);
    RegistrarLogNFCe(QStringLiteral(" "), mmFita, id);
    RegistrarLogNFCe(QStringLiteral("Término do Envio da ") + rotulo + QStringLiteral(" a SEFAZ"), mmFita, id);
    RegistrarLogNFCe(kTracos, mmFita, id);
    return retorno;
}

TRetornoManager TF_eDoc::enviarNFCeManager(QTextEdit* mmFita, const edoc::TFormaEmissao& forma, double id)
{
    return enviarCupomManager(mmFita, forma, TTipoEnvioNFCe::teNFCE, id);
}

TRetornoManager TF_eDoc::enviarNFeCupomManager(QTextEdit* mmFita, const edoc::TFormaEmissao& forma, double id)
{
    return enviarCupomManager(mmFita, forma, TTipoEnvioNFCe::TeNFE, id);
}

// Returns true when the receipt ends in A or G, or when a contingency mode lets it count as
// issued. The outcome is read back from the database, because the copy taken at the start predates
// the send.
bool TF_eDoc::EnviarNFCe(double id, QTextEdit* mmFita, const edoc::TFormaEmissao& forma, TTipoEnvioNFCe tipo)
{
    db::Session& pdv = sessaoPDV(edoc::TTipoConexao::tcDBE);
    const edoc::CupomNFCe cupom = edoc::lerCupomNFCe(pdv, id);
    // Brings the stored mode in line with the one chosen for this send. The condition on
    // ID_TRANSMITIDO leaves a receipt that already has a transmission untouched.
    if (cupom.tipoEmissao.isEmpty() || cupom.tipoEmissao.toDouble() != forma.codigo) {
        db::Params p = edoc::paramsCupom(id);
        p.set(QStringLiteral("TIPO_EMISSAO"), forma.codigo, db::FieldType::Integer);
        pdv.execute(QStringLiteral("UPDATE TRELM_PDV.CUPOM SET TIPO_EMISSAO_NFCE = :TIPO_EMISSAO"
                                   " WHERE ID_CUPOM = :ID_CUPOM AND NVL(ID_TRANSMITIDO, 0) = 0"),
                    p);
    }
    atualizarDataEmissaoCupom(id);
    if (!validarSituacaoEnvioNFCe(cupom.situacao, QStringLiteral("E"), forma))
        return false;

    TRetornoManager retorno;
    if (tipo == TTipoEnvioNFCe::teNFCE)
        retorno = enviarNFCeManager(mmFita, forma, id);
    else if (tipo == TTipoEnvioNFCe::TeNFE)
        retorno = enviarNFeCupomManager(mmFita, forma, id);
    // Comes before the contingency rule, so an answer that reports an exception is a failure even
    // when forma.codigo is not 1.
    if (retorno.descricaoRetorno.contains(QLatin1String("Exception")))
        return false;
    const QString situacao = edoc::lerCupomNFCe(pdv, id).situacao;
    if (situacao == QLatin1String("A") || situacao == QLatin1String("G"))
        return true;
    // Not authorised: in contingency the receipt counts as issued and goes out on a later resend.
    return forma.codigo != 1;
}

// Asks the manager first and lets its answer choose the path: update the local situation, resolve,
// or send again. Without a key there is nothing to ask about, and the result is false.
bool TF_eDoc::ReenviarNFCe(double id, QTextEdit* mmFita, const edoc::TFormaEmissao& forma, const QString& usuario,
                           TTipoEnvioNFCe tipo, int docPendente)
{
    db::Session& pdv = sessaoPDV(edoc::TTipoConexao::tcDBE);
    const edoc::CupomNFCe cupom = edoc::lerCupomNFCe(pdv, id);
    if (cupom.chave.isEmpty())
        return false;
    TRetornoManager r = consultarCupomManager(cupom.chave, tipo, id);
    // A reference into r, not a copy: when r is assigned again further down, s changes with it.
    // Tests on the first answer must therefore come before the next consult.
    const QString& s = r.situacao;
    if (s == QLatin1String("A")) {
        if (cupom.situacao != QLatin1String("A")) {
            RegistrarLogNFCe(QStringLiteral("O Cupom está AUTORIZADO na SEFAZ e no sistema não. Será feita a atualização"
                                            " da situação no sistema."),
                             mmFita, id);
            setarSituacaoNFCeAutorizada(r);
            RegistrarLogNFCe(QStringLiteral("Atualização realizada!"), mmFita, id);
            RegistrarLogNFCe(r.descricaoRetorno, mmFita, id);
        }
        return true;
    }
    // Cancelled at the tax authority means no valid receipt, hence false, even though the local
    // update may have succeeded.
    if (s == QLatin1String("C")) {
        RegistrarLogNFCe(QStringLiteral("O Cupom está CANCELADO na SEFAZ e no sistema não. Será feita a atualização da"
                                        " situação no sistema."),
                         mmFita, id);
        if (cupom.situacao != QLatin1String("C")) {
            setarSituacaoNFCeCancelada(id, r.dataCancelamento, QStringLiteral("Cancelamento da NFCe"), usuario);
            RegistrarLogNFCe(QStringLiteral("Atualização realizada!"), mmFita, id);
            RegistrarLogNFCe(r.descricaoRetorno, mmFita, id);
        }
        return false;
    }
    if (s == QLatin1String("RECEBIDA") || s == QLatin1String("ENVIADA") || s == QLatin1String("REGISTRADA")
        || s == QLatin1String("P")) {
        // The text of the resolve serves just the rejection handling of a pending document. What
        // is stored and returned comes from a new consult, since the resolve may have changed the
        // situation.
        const QString resolvido = ResolverNFCe(id, cupom.chave, mmFita, tipo);
        if (docPendente == 1)
            TratarRejeicaoManagerNFCe(resolvido, id);
        r = consultarCupomManager(cupom.chave, tipo, id);
        atualizarSituacaoNFCe(r, mmFita, tipo);
        return r.situacao == QLatin1String("A");
    }
    // The remaining known situations are logged without a new send. True here says that the
    // consult brought a description without an exception, not that the receipt is authorised.
    if (!s.isEmpty()) {
        r = consultarCupomManager(cupom.chave, tipo, id);
        RegistrarLogNFCe(r.descricaoRetorno, mmFita, id);
        return !r.descricaoRetorno.toUpper().contains(QLatin1String("EXCEPTION"));
    }
    // The manager does not know the receipt.
    if (cupom.situacao == QLatin1String("P"))
        setarSituacaoNFCeDigitacao(id);
    // Tested on the receipt as read at the start. Such a receipt is closed as not transmitted and
    // is not sent again.
    if (cupom.ignorado == QLatin1String("N") && cupom.situacao == QLatin1String("I")) {
        setarSituacaoNFCeNaoTransmitida(id);
        RegistrarLogNFCe(QStringLiteral("Documento Não encontrado. Cupom foi ANULADA"), mmFita, id);
        return false;
    }
    // EnviarNFCe reads the receipt afresh, so one just moved from P back to D passes its check for
    // D.
    return EnviarNFCe(id, mmFita, forma, tipo);
}

} // namespace trelm

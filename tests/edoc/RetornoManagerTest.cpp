// Reading the e-document manager's answers: consult lines into the answer record (situation
// words, override words, EPEC, closing fields, the authorised XML), contingency registrations,
// exception answers, the status text, configuration values, the certificate warnings and the
// progress-log line of a result.

#include "edoc/RetornoManager.h"

#include <gtest/gtest.h>

using namespace trelm::edoc;

namespace {

// Runs the manager's answers through the parsing functions as plain text and checks the record,
// message or log line that comes out. The tests build a consult line with linha(), pass it with
// the settings from leitura(), and read the record field by field; the callback in those settings
// stands in for the description lookup. Situation and emission mode set by the parsing are also
// what the result line at the end is coloured by. In this key character 35 is 1, so nothing in the
// key itself asks for EPEC treatment.
const QString kChaveNormal = QStringLiteral("35201212345678000190550010000001231000001230");
// Emission type (character 35) 4: EPEC.
const QString kChaveEpec = QStringLiteral("35201212345678000190550010000001234000001230");

// The callback puts "desc " before the letter it is given, so a test can tell a looked-up
// description from a fixed one and see which situation was looked up.
LeituraRetorno leitura(TipoAba aba = TipoAba::NFe)
{
    return {QStringLiteral("|"), aba, [](const QString& l) { return QStringLiteral("desc ") + l; }};
}

// Field order matters, because the reader works by position: protocol, key, code, reason,
// situation, mail flag, recipients, an empty field, date, number, series. What cauda holds starts
// right after the series, so its first field is the cancellation protocol.
QString linha(const QString& chave, const QString& cstat, const QString& motivo, const QString& situacao,
              const QString& cauda = QString())
{
    return QStringLiteral("135200000000001|") + chave + QLatin1Char('|') + cstat + QLatin1Char('|') + motivo
           + QLatin1Char('|') + situacao + QStringLiteral("|S|a@b.com||10/12/2026 10:00:00|123|1|") + cauda;
}

// One row: palavra is the situation word as the manager sends it, esperada what must end up in the
// record. nome serves only to label a failure.
struct CasoSituacao {
    const char* nome;
    QString chave;
    QString motivo;
    QString palavra;
    TipoAba aba;
    QString esperada;
};

TEST(RetornoManager, SituationWordsBecomeLetters)
{
    // The reason text can outweigh the word: "Uso Indevido" turns AUTORIZADA into P, and a
    // rejection for duplicity becomes P instead of D. An EPEC key does the same for REJEITADA and
    // RECEBIDA. Words with no rule stay whole, as ENVIADA does, so the situation is not always a
    // single letter.
    const CasoSituacao casos[] = {
        {"autorizada", kChaveNormal, "Autorizado o uso da NF-e", "AUTORIZADA", TipoAba::NFe, "A"},
        {"encerrada", kChaveNormal, "Encerramento homologado", "encerrada", TipoAba::MDFe, "E"},
        {"cancelada", kChaveNormal, "Cancelamento homologado", "CANCELADA", TipoAba::NFe, "C"},
        {"denegada", kChaveNormal, "Uso denegado", "DENEGADA", TipoAba::NFe, "G"},
        {"rejeitada", kChaveNormal, "Rejeicao: IE invalida", "REJEITADA", TipoAba::NFe, "D"},
        {"rejeitada em duplicidade", kChaveNormal, "Rejeicao: Duplicidade de NF-e", "REJEITADA", TipoAba::NFe, "P"},
        {"rejeitada ja autorizada", kChaveNormal, "Rejeicao: ja AUTORIZADO", "REJEITADA", TipoAba::NFe, "P"},
        {"rejeitada com chave EPEC", kChaveEpec, "Rejeicao: IE invalida", "REJEITADA", TipoAba::NFe, "P"},
        {"enviada fica", kChaveNormal, "Enviada", "ENVIADA", TipoAba::NFe, "ENVIADA"},
        {"registrada fica", kChaveNormal, "Registrada", "REGISTRADA", TipoAba::NFe, "REGISTRADA"},
        {"recebida sem autorizado", kChaveNormal, "Recebido", "RECEBIDA", TipoAba::NFe, "RECEBIDA"},
        {"recebida com EPEC", kChaveEpec, "Recebido", "RECEBIDA", TipoAba::NFe, "P"},
        {"inutilizada", kChaveNormal, "Inutilizacao homologada", "INUTILIZADA", TipoAba::NFe, "D"},
        {"inutilizada e autorizado", kChaveNormal, "ja AUTORIZADO", "INUTILIZADA", TipoAba::NFe, "INUTILIZADA"},
        {"lote em processamento", kChaveNormal, "Lote em processamento", "ENVIADA", TipoAba::NFe, "P"},
        {"uso indevido", kChaveNormal, "Uso Indevido", "AUTORIZADA", TipoAba::NFe, "P"},
        {"CT-e ja autorizado", kChaveNormal, "Existe CT-e ja autorizado", "REJEITADA", TipoAba::CTe, "P"},
        {"data posterior no MDF-e", kChaveNormal, "Data posterior a data/hora", "REJEITADA", TipoAba::MDFe, "P"},
        {"data posterior fora do MDF-e", kChaveNormal, "Data posterior a data/hora", "REJEITADA", TipoAba::NFe, "D"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TRetornoManager r;
        // The code is 100 in every row, so the differences in the outcome come from the word, the
        // reason, the key and the tab.
        validarRetornoConsulta(linha(c.chave, "100", c.motivo, c.palavra), r, 7, leitura(c.aba));
        EXPECT_EQ(r.situacao, c.esperada);
        // The lookup must receive the final situation: for a rejection by duplicity it is asked
        // for P, not for D or the original word.
        EXPECT_EQ(r.descricaoSituacao, QStringLiteral("desc ") + c.esperada);
    }
}

TEST(RetornoManager, ConsultLineFieldsKeyPartsXmlAndClosing)
{
    TRetornoManager r;
    // The leading bar leaves the cancellation protocol empty and moves the XML to the second field
    // of the tail. The digits 123456789 are the nine characters dropped.
    const QString xml = QStringLiteral("|123456789<nfeProc><NFe/></nfeProc>lixo depois");
    validarRetornoConsulta(linha(kChaveNormal, "100", "Autorizado", "AUTORIZADA", xml), r, 42, leitura());
    EXPECT_EQ(r.id_documento, 42);
    EXPECT_EQ(r.protocolo, "135200000000001");
    EXPECT_EQ(r.chaveAcesso, kChaveNormal);
    EXPECT_EQ(r.digitoChaveAcesso, "0");
    // Characters 21 and 22 of the key; the emission type below is character 35 and the check digit
    // the last one.
    EXPECT_EQ(r.modeloDocumento, "55");
    EXPECT_EQ(r.formaEmissao, "1");
    EXPECT_EQ(r.codigoRetorno, "100");
    EXPECT_EQ(r.eMailEnviado, "S");
    EXPECT_EQ(r.destinatariosEmail, "a@b.com");
    EXPECT_EQ(r.dataAutorizacao, "10/12/2026 10:00:00");
    EXPECT_EQ(r.numero_documento, "123");
    EXPECT_EQ(r.serie_documento, "1");
    // Neither source of the flag applies: the key has emission type 1 and the reason does not
    // mention EPEC.
    EXPECT_FALSE(r.EPEC);
    // Nine characters dropped, cut after the closing tag.
    EXPECT_EQ(r.xmlDestinatario, "<nfeProc><NFe/></nfeProc>");

    // The CT-e tab cuts at its own tag; blanks only leave no XML.
    TRetornoManager cte;
    validarRetornoConsulta(linha(kChaveNormal, "100", "Autorizado", "AUTORIZADA",
                                 "|123456789<cteProc/></cteProc>x"),
                           cte, 1, leitura(TipoAba::CTe));
    EXPECT_EQ(cte.xmlDestinatario, "<cteProc/></cteProc>");
    TRetornoManager vazio;
    validarRetornoConsulta(linha(kChaveNormal, "100", "Autorizado", "AUTORIZADA", "   "), vazio, 1, leitura());
    EXPECT_TRUE(vazio.xmlDestinatario.isEmpty());

    // MDF-e: closing date and protocol follow the cancellation protocol.
    TRetornoManager mdfe;
    validarRetornoConsulta(linha(kChaveNormal, "132", "Encerrado", "ENCERRADA", "PROTC|15/12/2026 08:00:00|PROTE"),
                           mdfe, 1, leitura(TipoAba::MDFe));
    EXPECT_EQ(mdfe.protocoloCancelamento, "PROTC");
    EXPECT_EQ(mdfe.dataEncerramento, "15/12/2026 08:00:00");
    EXPECT_EQ(mdfe.protocoloEncerramento, "PROTE");
    // On this tab the tail fields carry the closing data, so they must not be taken for XML.
    EXPECT_TRUE(mdfe.xmlDestinatario.isEmpty());

    // NFS-e: the description is the situation itself; " EPEC " in the text marks a model 55 key.
    TRetornoManager nfse;
    validarRetornoConsulta(linha(kChaveNormal, "100", "ok", "AUTORIZADA"), nfse, 1, leitura(TipoAba::NFSe));
    EXPECT_EQ(nfse.descricaoSituacao, "A");
    TRetornoManager epec;
    // The key is the normal one, so the flag can come only from the reason text. It leaves the
    // situation alone: ENVIADA does not turn into P.
    validarRetornoConsulta(linha(kChaveNormal, "124", "Evento EPEC registrado", "ENVIADA"), epec, 1, leitura());
    EXPECT_TRUE(epec.EPEC);
    EXPECT_EQ(epec.situacao, "ENVIADA");
}

TEST(RetornoManager, ConsultReadErrorKeepsWhatWasRead)
{
    LeituraRetorno l = leitura();
    // The lookup fails with a standard exception, which the reader has to turn into an ErroManager
    // that ends with the original text.
    l.descricaoSituacao = [](const QString&) -> QString { throw std::runtime_error("sem banco"); };
    TRetornoManager r;
    try {
        validarRetornoConsulta(linha(kChaveNormal, "100", "Autorizado", "AUTORIZADA"), r, 3, l);
        // FAIL leaves the test at once, so the checks on the partly filled record run only after
        // the expected error.
        FAIL() << "sem erro";
    } catch (const ErroManager& e) {
        EXPECT_TRUE(e.texto().startsWith("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r"));
        EXPECT_TRUE(e.texto().endsWith("sem banco"));
    }
    // The record is filled in place, so a caller that catches the error still holds the data. The
    // number comes late in the line and the situation is already A, which shows that the
    // description lookup runs after both are stored.
    EXPECT_EQ(r.numero_documento, "123");
    EXPECT_EQ(r.situacao, "A");
}

TEST(RetornoManager, ContingencyRegistrationsAndEpecWait)
{
    // FS-DA: "REGISTRADA" and "999".
    const QString fsda = linha(kChaveNormal, "999", "NFe registrada em FS-DA", "REGISTRADA");
    // The registration replaces the situation read from the line by P and gives a fixed
    // description, hence no "desc ". The mode is recorded too, and P together with FS-DA is the
    // pair that the result line shows in green without a code.
    TRetornoManager r = tratarRetornoManager(5, kChaveNormal, false, "FS-DA", fsda, leitura());
    EXPECT_EQ(r.codigoRetorno, "999");
    EXPECT_EQ(r.situacao, "P");
    EXPECT_EQ(r.descricaoSituacao, "Processamento");
    EXPECT_EQ(r.descricaoRetorno, "NFe emitida em Contingência FS-DA");
    EXPECT_EQ(r.descricaoFormaEmissao, "FS-DA");
    EXPECT_EQ(r.id_documento, 5);

    // The same answer in normal mode is read as it stands.
    TRetornoManager normal = tratarRetornoManager(5, kChaveNormal, false, "NORMAL", fsda, leitura());
    // The mode passed in decides, not the text: the same line keeps its word here and records no
    // emission mode.
    EXPECT_EQ(normal.situacao, "REGISTRADA");
    EXPECT_TRUE(normal.descricaoFormaEmissao.isEmpty());

    // MDF-e in contingency.
    TRetornoManager mdfe = tratarRetornoManager(5, kChaveNormal, false, "CONTINGENCIA",
                                                linha(kChaveNormal, "100", "Registrada", "REGISTRADA"),
                                                leitura(TipoAba::MDFe));
    // The line came with code 100; the contingency registration overwrites it with 999.
    EXPECT_EQ(mdfe.codigoRetorno, "999");
    EXPECT_EQ(mdfe.descricaoRetorno, "MDFe emitido em Contingência");

    // EPEC registration: code 124.
    EXPECT_TRUE(registradaEmContingencia("EPEC", "evento epec 124 enviado"));
    EXPECT_TRUE(registradaEmContingencia("DPEC", "dpec 124 recebido"));
    // DPEC wants "recebido" next to the 124, while "enviado" is enough for EPEC above.
    EXPECT_FALSE(registradaEmContingencia("DPEC", "dpec 124 enviado"));
    // The word alone does not register FS-DA; the line at the top of this test also carried 999.
    EXPECT_FALSE(registradaEmContingencia("FS-DA", "REGISTRADA"));

    // EPEC waiting: code 468 on an EPEC key gets the note appended.
    TRetornoManager espera = tratarRetornoManager(5, kChaveEpec, false, "NORMAL",
                                                  linha(kChaveEpec, "468", "Rejeicao: aguardando EPEC", "REJEITADA"),
                                                  leitura());
    // The flag comes from character 35 of the key, which is 4. The note is joined to the manager's
    // reason by a carriage return, so the reason is still readable first.
    EXPECT_TRUE(espera.EPEC);
    EXPECT_EQ(espera.descricaoRetorno,
              "Rejeicao: aguardando EPEC\rPor Favor Aguarde o Compartilhamento do Evento EPEC pela Sefaz Nacional e "
              "Realize a Trasmissão da NFe Novamente.");

    // Consulting again asks the caller by key and does not read the answer.
    QString consultada;
    // With the third argument true the answer text is not parsed, so free text is acceptable. The
    // callback receives the key and its record supplies the situation.
    TRetornoManager denovo = tratarRetornoManager(
        9, kChaveNormal, true, "NORMAL", "texto livre",
        leitura(), [&](const QString& chave) {
            consultada = chave;
            TRetornoManager a;
            a.situacao = "A";
            a.protocoloCancelamento = "nao copiado";
            return a;
        });
    EXPECT_EQ(consultada, kChaveNormal);
    EXPECT_EQ(denovo.situacao, "A");
    // The callback's record sets no id, so 9 must come from the call's own argument.
    EXPECT_EQ(denovo.id_documento, 9);
}

TEST(RetornoManager, ExceptionAnswers)
{
    EXPECT_FALSE(validaExceptionSemRetornarExcecao("OK|tudo certo"));
    // The marker counts in any field, here inside the class name in the second one.
    EXPECT_TRUE(validaExceptionSemRetornarExcecao("erro|EspdManagerException|falhou"));
    EXPECT_NO_THROW(validaException("OK|tudo certo", "|"));
    // The first field is dropped, the second is followed by a blank and the rest is kept uncut, so
    // "Nota nao encontrada|detalhe" keeps its bar. Without a delimiter the class part is empty and
    // the whole answer follows the blank, which explains the leading space in the second row.
    // Capital letters are recognised as well.
    struct {
        const char* resposta;
        const char* mensagem;
    } casos[] = {
        {"Exception|EspdNFeException|Nota nao encontrada|detalhe", "EspdNFeException Nota nao encontrada|detalhe"},
        {"EXCEPTION sem delimitador", " EXCEPTION sem delimitador"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        try {
            validaException(QString::fromUtf8(c.resposta), "|");
            // ADD_FAILURE, unlike FAIL, lets the loop go on to the next answer.
            ADD_FAILURE() << "sem erro";
        } catch (const ErroManager& e) {
            EXPECT_EQ(e.texto(), QString::fromUtf8(c.mensagem));
        }
    }
}

TEST(RetornoManager, StatusConfigurationModeAndCertificate)
{
    // The mode ends in a semicolon here instead of a bar, and the value must still come out clean
    // of it.
    const StatusManager s = validarStatus(
        "[Geral]\r\nAMBIENTE=2 - Homologação|\r\nMODOATUAL=FSDA;\r\nSCAN=[1] INATIVO|\r\nNORMAL=[1] ATIVO|\r\n[Estatística]\r\nX=1");
    EXPECT_EQ(s.ambiente, "2 - Homologação");
    EXPECT_EQ(s.modoAtual, "FSDA");
    EXPECT_EQ(s.itemModo, 1);
    EXPECT_EQ(s.scan, "INATIVO");
    EXPECT_EQ(s.sefaz, "ATIVO");
    // These item numbers are not those of the CT-e: SVCRS is 2 in both, but 3 is EPEC here and
    // SVCSP there. SVCAN and SVCRS share item 2, so the item cannot be turned back into the word.
    const struct {
        const char* palavra;
        int item;
    } modos[] = {{"Normal", 0}, {"FS", 1}, {"SVCAN", 2}, {"SVCRS", 2}, {"EPEC", 3}, {"OUTRO", -1}};
    // This text has no line breaks, so the values must be found by their names and the bar alone.
    for (const auto& m : modos)
        EXPECT_EQ(validarStatus(QStringLiteral("AMBIENTE=1|MODOATUAL=%1|SCAN=X|NORMAL=Y|[Estatística]").arg(m.palavra))
                      .itemModo,
                  m.item)
            << m.palavra;

    // The value stops at the line break. A name that is absent gives an empty text, not an error.
    EXPECT_EQ(valorConfiguracao("ModoOperacao=Normal\r\nNumeroAutomatico=1\r\n", "NumeroAutomatico"), "1");
    EXPECT_EQ(valorConfiguracao("ModoOperacao=Normal", "NumeroAutomatico"), "");
    // The mode is the second field, with the blanks around it removed.
    EXPECT_EQ(textoModo("OK| Modo alterado ", "|"), "Modo alterado");

    // The cut runs from "certificado vencido" through the time and the blank after it, leaving out
    // who reported it. Text without that phrase gives an empty result.
    EXPECT_EQ(avisoCertificadoVencido("Erro: certificado vencido em 01/01/2026 10:00:00 pela Sefaz"),
              "Atenção! certificado vencido em 01/01/2026 10:00:00 ");
    EXPECT_TRUE(avisoCertificadoVencido("AMBIENTE=1").isEmpty());

    // The limit itself does not warn: with 50 days left out of 50 the text is empty, with 49 it
    // appears. Zero and negative days have their own texts.
    EXPECT_EQ(avisoVencimentoCertificado(50, 50), "");
    EXPECT_EQ(avisoVencimentoCertificado(49, 50), "Faltam 49 Dia(s) para vencer o Certificado Digital!");
    EXPECT_EQ(avisoVencimentoCertificado(0, 50), "O Certificado Digital Vence Hoje!");
    EXPECT_EQ(avisoVencimentoCertificado(-3, 50), "O Certificado Digital expirou!");
}

TEST(RetornoManager, ResultLineAndColour)
{
    TRetornoManager r;
    r.numero_documento = "123";
    r.codigoRetorno = " 539 ";
    r.descricaoRetorno = "Duplicidade";
    const QColor verde(0, 128, 0);
    // P with FS-DA is shown like a success, without the code; P alone is red with 539. Situation A
    // also drops the code, unlike the CT-e line, which keeps it.
    struct {
        const char* situacao;
        const char* forma;
        const char* texto;
        QColor cor;
    } casos[] = {
        {"P", "FS-DA", "NFe: 123 : Duplicidade", verde},
        {"C", "", "NFe: 123 : Duplicidade", verde},
        {"A", "", "NFe: 123 : Duplicidade", verde},
        {"P", "", "NFe: 123 : Código 539  Duplicidade", QColor(Qt::red)},
        {"D", "", "NFe: 123 : Código 539  Duplicidade", QColor(Qt::red)},
        {"G", "", "NFe: 123 : Código 539  Duplicidade", QColor(Qt::red)},
        {"ENVIADA", "", "NFe: 123 : Código 539  Duplicidade", QColor(Qt::black)},
    };
    // The same record serves every row, so both fields that vary are set on each pass and nothing
    // is left from the row before.
    for (const auto& c : casos) {
        r.situacao = c.situacao;
        r.descricaoFormaEmissao = c.forma;
        const LinhaLog l = exibirResultadoRetorno(r, "NFe");
        EXPECT_EQ(l.texto, QString::fromUtf8(c.texto)) << c.situacao;
        EXPECT_EQ(l.cor, c.cor) << c.situacao;
    }
}

} // namespace

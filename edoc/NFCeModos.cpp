// The point-of-sale caller's side of the e-document window: the terminal's manager settings, the
// service status of the NFC-e and NF-e services, the manager's modes, the emission type of the
// company's terminals with its log, and the receipt's log lines.

#include "edoc/U_eDoc.h"
#include "edoc/ConsultasEdoc.h"
#include "framework/trelm/Database1.h"
#include "framework/utils/Utils.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QTextEdit>

#include <stdexcept>

namespace trelm {

using edoc::TOrigemEnvio_Log;
using edoc::TStatusNFCe;
using edoc::TTipoConexao;

namespace {

const QChar kQuebra = QChar(13);
const QString kBase = QStringLiteral("/ManagerAPIWeb/");

// The joins are inner, so a company lacking any of the four rows yields nothing. A terminal number
// of 0 matches all terminals of the company, and the ordering then makes the lowest-numbered one
// the first row, the one the callers read. A contingency type that is null or 0 comes out as 9.
const char* const kSqlParametrosNFCe =
    "SELECT P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_SENHA, P.EDOC_DELIMITADOR,\n"
    "       P.EDOC_SERIE_SCAN, P.EDOC_MOTIVOS_CONTINGENCIA, P.VERSAO_XML_NFCE, P.VERSAO_XML,\n"
    "       TRELM_PDV.SO_NUMERO(E.CGC) CNPJ, P.IMPRESSORAS_EDOC, V.NFCE_IMPRESSORA, V.FORMA_IMPRESSAO,\n"
    "       V.SERIE_NOTA, PV.SERIE_NFE, V.CONTINGENCIA_FORMA,\n"
    "       CASE WHEN NVL(V.TIPO_EMISSAO_CONTINGENCIA, 0) = 0 THEN 9 ELSE V.TIPO_EMISSAO_CONTINGENCIA END\n"
    "         TIPO_EMISSAO_CONTINGENCIA,\n"
    "       NVL(V.CONTINGENCIA_MOTIVO, 'Contingência OFFLINE configurada automaticamente pelo sistema')\n"
    "         CONTINGENCIA_MOTIVO\n"
    "  FROM TRELM_PDV.PARAMETROS P, TRELM_PDV.EMPRESA E, TRELM_PDV.PDV V, TRELM_PDV.PARAMETROS_VENDA PV\n"
    " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "   AND E.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
    "   AND V.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
    "   AND PV.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
    "   AND (V.SEQUENCIAL_PDV = :SEQUENCIAL_PDV OR :SEQUENCIAL_PDV = 0)\n"
    " ORDER BY V.SEQUENCIAL_PDV";

// DATA_VALOR picks the branch: zero or less clears the contingency date, more than zero stores the
// formatted one. The single commit comes after the loop, so an error on one terminal leaves none
// of the updates committed.
const char* const kSqlAtualizaTipoEmissaoPDVs =
    "BEGIN\n"
    "  FOR R IN (SELECT SEQUENCIAL_PDV FROM TRELM_PDV.PDV\n"
    "             WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND ATIVO = 1) LOOP\n"
    "    IF :DATA_VALOR <= 0 THEN\n"
    "      UPDATE TRELM_PDV.PDV\n"
    "         SET TIPO_EMISSAO = :TIPO_EMISSAO, CONTINGENCIA_DATA = NULL, CONTINGENCIA_MOTIVO = :MOTIVO\n"
    "       WHERE SEQUENCIAL_PDV = R.SEQUENCIAL_PDV;\n"
    "    ELSE\n"
    "      UPDATE TRELM_PDV.PDV\n"
    "         SET TIPO_EMISSAO = :TIPO_EMISSAO,\n"
    "             CONTINGENCIA_DATA = TRELM_PDV.FORMAT_DATE_PDV(:DATA_CONTINGENCIA),\n"
    "             CONTINGENCIA_MOTIVO = :MOTIVO\n"
    "       WHERE SEQUENCIAL_PDV = R.SEQUENCIAL_PDV;\n"
    "    END IF;\n"
    "  END LOOP;\n"
    "  COMMIT;\n"
    "END;";

// Writes one log row for each active ONLINE terminal. The terminal that made the change gets the
// plain reason, the others a prefix naming it, both cut to 256 characters. The row's date is the
// terminal's stored contingency date, or the current time when there is none, so a new date
// appears here only if kSqlAtualizaTipoEmissaoPDVs has run first.
const char* const kSqlInsereLogTipoEmissao =
    "BEGIN\n"
    "  FOR R IN (SELECT SEQUENCIAL_PDV, CONTINGENCIA_DATA FROM TRELM_PDV.PDV\n"
    "             WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND ATIVO = 1 AND MODO_INTEGRACAO = 'ONLINE'\n"
    "             ORDER BY SEQUENCIAL_PDV) LOOP\n"
    "    IF R.SEQUENCIAL_PDV = :SEQUENCIAL_PDV THEN\n"
    "      INSERT INTO TRELM_PDV.PDV_LOG_TIPO_EMISSAO (ID_PDV_LOG_TIPO_EMISSAO, SEQUENCIAL_PDV, DATA, MOTIVO,\n"
    "             TIPO_EMISSAO, USUARIO, ID_USUARIO, CONTINGENCIA_FORMA)\n"
    "      VALUES (TRELM_PDV.SQ_PDV_LOG_TIPO_EMISSAO(), R.SEQUENCIAL_PDV, NVL(R.CONTINGENCIA_DATA, SYSDATE),\n"
    "              SUBSTR(:MOTIVO, 1, 256), :TIPO_EMISSAO, :USUARIO, :ID_USUARIO, :CONTINGENCIA_FORMA);\n"
    "    ELSE\n"
    "      INSERT INTO TRELM_PDV.PDV_LOG_TIPO_EMISSAO (ID_PDV_LOG_TIPO_EMISSAO, SEQUENCIAL_PDV, DATA, MOTIVO,\n"
    "             TIPO_EMISSAO, USUARIO, ID_USUARIO, CONTINGENCIA_FORMA)\n"
    "      VALUES (TRELM_PDV.SQ_PDV_LOG_TIPO_EMISSAO(), R.SEQUENCIAL_PDV, NVL(R.CONTINGENCIA_DATA, SYSDATE),\n"
    "              SUBSTR('Tipo Emissão Alterado pelo PDV:  ' || :PDV_ORIGEM || ' Motivo: ' || :MOTIVO, 1, 256),\n"
    "              :TIPO_EMISSAO, :USUARIO, :ID_USUARIO, :CONTINGENCIA_FORMA);\n"
    "    END IF;\n"
    "  END LOOP;\n"
    "  COMMIT;\n"
    "END;";

// A number typed as text, null when it is not one.
QVariant numero(const QString& texto)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? QVariant(v) : QVariant();
}

QString textoNumero(double v)
{
    // Fixed notation without decimals: 1234567 stays "1234567", where the default format would
    // give an exponent.
    return QString::number(v, 'f', 0);
}

} // namespace

// Picks the database for each terminal operation: tcBDE uses the main one, and any other type
// needs the connection lent by the caller. The missing connection is reported here, before a null
// pointer could be used.
db::Session& TF_eDoc::sessaoPDV(TTipoConexao tipo)
{
    if (tipo == TTipoConexao::tcBDE)
        return Database1();
    if (!ConexaoPDV)
        throw edoc::ErroManager(QStringLiteral("Conexão do PDV não informada."));
    return *ConexaoPDV;
}

// Loads the settings from one of two databases, checks them and hands them to the manager. `valor`
// hides which source is in use, so the filling and the checks are written once.
void TF_eDoc::setarParametrosEDocNFCe(int empresa, TTipoConexao tipoConexao, double sequencialPDV,
                                      TOrigemEnvio_Log origem)
{
    FtipoConexao = tipoConexao;

    // Declared outside the branch because the lambda below refers to it and is still called after
    // the branch has ended.
    db::Result bde;
    std::function<QString(const char*)> valor;
    if (tipoConexao == TTipoConexao::tcDBE) {
        if (!Q_Parametros_NFCe_DBE)
            Q_Parametros_NFCe_DBE = new dataset::Query(nullptr, this);
        // Closed first, since the query object is reused and may still be open with the previous
        // session and parameters.
        Q_Parametros_NFCe_DBE->close();
        Q_Parametros_NFCe_DBE->setSession(&sessaoPDV(tipoConexao));
        Q_Parametros_NFCe_DBE->setSql(QString::fromUtf8(kSqlParametrosNFCe));
        Q_Parametros_NFCe_DBE->setParam(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Float);
        Q_Parametros_NFCe_DBE->setParam(QStringLiteral("SEQUENCIAL_PDV"), sequencialPDV, db::FieldType::Float);
        Q_Parametros_NFCe_DBE->open();
        // With no row the method ends quietly: the manager keeps its earlier settings and
        // fOrigemEnvioNota its earlier value.
        if (Q_Parametros_NFCe_DBE->isEmpty())
            return;
        valor = [this](const char* c) { return Q_Parametros_NFCe_DBE->fieldByName(QString::fromLatin1(c)).asString(); };
    } else {
        db::Params p;
        p.set(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Float);
        bde = Database1().execute(edoc::SqlParametros().join('\n'), p, QStringLiteral("Q_Parametros"));
        if (bde.rowCount() == 0)
            return;
        valor = [&bde](const char* c) {
            // A column missing from this statement reads as blank instead of raising an error; if
            // it is a required one, the check below reports it.
            const int i = bde.indexOf(QString::fromLatin1(c));
            return i < 0 ? QString() : bde.value(0, i).toString();
        };
    }

    // Filled apart from the manager, so a setting that fails the check leaves the manager's
    // current settings untouched.
    edoc::ParametrosEdoc novo;
    novo.codigoEmpresa = empresa;
    novo.cnpj = valor("CNPJ");
    novo.host = valor("EDOC_HOST");
    novo.porta = valor("EDOC_PORTA");
    novo.grupo = valor("EDOC_GRUPO");
    novo.usuario = valor("EDOC_USUARIO");
    novo.senha = valor("EDOC_SENHA");
    novo.delimitador = valor("EDOC_DELIMITADOR");
    novo.serieScan = valor("EDOC_SERIE_SCAN");
    novo.motivosContingencia = valor("EDOC_MOTIVOS_CONTINGENCIA");
    novo.impressoras = valor("IMPRESSORAS_EDOC");

    // The order decides which message the user sees when several settings are missing. The CNPJ,
    // the SCAN series, the contingency reasons and the printers are not required.
    const std::pair<const QString*, const char*> exigidos[] = {
        {&novo.host, "Atenção! Host não configurado!"},       {&novo.porta, "Atenção! Porta não configurada!"},
        {&novo.grupo, "Atenção! Grupo não configurado!"},     {&novo.usuario, "Atenção! Usuario não configurado!"},
        {&novo.senha, "Atenção! Senha não configurada!"},     {&novo.delimitador, "Atenção! Delimitador não configurado!"},
    };
    for (const auto& [campo, mensagem] : exigidos)
        if (campo->trimmed().isEmpty())
            throw edoc::ErroManager(QString::fromUtf8(mensagem));

    // Reached only with complete settings. The origin is stored last and later decides in
    // RegistrarLogNFCe whether log lines go to the database.
    manager_->aplica(novo, novo.cnpj);
    fOrigemEnvioNota = origem;
}

TStatusNFCe TF_eDoc::ConsultarStatusNFCe(QTextEdit* mmFita)
{
    try {
        // The receipt number 0 keeps these lines on the control only, because RegistrarLogNFCe
        // writes to the database just for numbers above zero.
        RegistrarLogNFCe(QStringLiteral("Consultando Status do Serviço..."), mmFita, 0);
        const QString resposta = manager_->get(kBase + QStringLiteral("nfce/status"));
        // Validated before the answer is logged, so an answer that makes the validation throw
        // reaches the caller as an error and not as a log line.
        const TStatusNFCe status = ValidarStatusNFCe(resposta);
        RegistrarLogNFCe(QStringLiteral("   ") + resposta, mmFita, 0);
        return status;
    } catch (const std::exception& e) {
        // Callers get one exception type whatever failed; the message survives, the original type
        // does not.
        throw std::runtime_error(e.what());
    }
}

TStatusNFCe TF_eDoc::ConsultarStatusNFe(QTextEdit* mmFita)
{
    try {
        TStatusNFCe status;
        const QString resposta = manager_->get(kBase + QStringLiteral("nfe/status"));
        // With an expired certificate the answer is not interpreted: the status returned keeps its
        // initial value, and the raw answer is still logged.
        if (!verificarCertificadoVencido(resposta)) {
            validaException(resposta);
            status = ValidarStatusNFeParametros(resposta);
        }
        RegistrarLogNFCe(QStringLiteral("   ") + resposta, mmFita, 0);
        return status;
    } catch (const std::exception& e) {
        throw std::runtime_error(e.what());
    }
}

QString TF_eDoc::ConsultarStatusNFeParametros()
{
    try {
        const QString resposta = manager_->get(kBase + QStringLiteral("nfe/status"));
        // A blank result tells the caller that the certificate has expired; any other outcome is
        // the raw answer or an exception.
        if (verificarCertificadoVencido(resposta))
            return {};
        validaException(resposta);
        return resposta;
    } catch (const std::exception& e) {
        throw std::runtime_error(e.what());
    }
}

QString TF_eDoc::ConsultaFormaEmissaoNFCE()
{
    return manager_->executa(edoc::req::modoGetConfig1(QStringLiteral("nfce")));
}

QString TF_eDoc::ConsultaFormaEmissaoNFE()
{
    return manager_->executa(edoc::req::modoGetConfig1(QStringLiteral("nfe")));
}

bool TF_eDoc::verificarManagerAtivoNFCe()
{
    // The word is looked for in any letter case. An exception from the request itself is not
    // turned into false but passes to the caller.
    return !manager_->get(kBase + QStringLiteral("nfce/modo")).toUpper().contains(QLatin1String("EXCEPTION"));
}

void TF_eDoc::SetarModoManagerNFCe(const QString& modo)
{
    try {
        // The mode word is encoded because it travels inside the query string.
        manager_->get(kBase + QStringLiteral("nfce/modo?modo=") + utils::CodificaURL(edoc::modoManagerNFCe(modo)));
    } catch (const std::exception& e) {
        ui::error(QStringLiteral("Problemas ao alterar Modo!") + kQuebra + QString::fromStdString(e.what()));
    }
}

void TF_eDoc::AlterarModoNFeParametros(const QString& modo)
{
    // No mode chosen means nothing to change, so neither a request nor a message follows.
    if (modo.isEmpty())
        return;
    try {
        // The request carries the manager's word, while the success message is built from the mode
        // as the caller gave it.
        manager_->executa(edoc::req::modo(QStringLiteral("nfe"), edoc::palavraModoManagerNFe(modo)));
        ui::information(edoc::mensagemModoNFeAlterado(modo));
    } catch (const std::exception& e) {
        ui::error(QStringLiteral("Problemas ao alterar Modo!") + kQuebra + QString::fromStdString(e.what()));
    }
}

void TF_eDoc::AtualizarTipoEmissaoPDVs(const QString& tipoEmissao, TTipoConexao tipoConexao, double codigoEmpresa,
                                       const QString& motivoContingencia, const QDateTime& dataContingencia)
{
    // The date counts from 30/12/1899, as the terminals keep it: that day or earlier means none.
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    // Milliseconds divided by those in a day give days with a fraction: 36 hours after the base
    // date is 1.5. An invalid date gives 0, which makes the block clear the stored date.
    const double dias = dataContingencia.isValid() ? zero.msecsTo(dataContingencia) / 86400000.0 : 0.0;
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa, db::FieldType::Float);
    p.set(QStringLiteral("DATA_VALOR"), dias, db::FieldType::Float);
    // Text that is not a number is sent as null.
    p.set(QStringLiteral("TIPO_EMISSAO"), numero(tipoEmissao), db::FieldType::Float);
    p.set(QStringLiteral("MOTIVO"), motivoContingencia, db::FieldType::String);
    // Sent as text because the block passes it through FORMAT_DATE_PDV. It stays blank when the
    // days are not positive, as that branch of the block does not use it.
    p.set(QStringLiteral("DATA_CONTINGENCIA"),
          dias > 0 ? dataContingencia.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString(),
          db::FieldType::String);
    sessaoPDV(tipoConexao).execute(QString::fromUtf8(kSqlAtualizaTipoEmissaoPDVs), p);
}

void TF_eDoc::InserirLogTipoEmissao(double sequencialPDV, double tipoEmissao, double idUsuario, double codigoEmpresa,
                                    const QString& motivo, const QString& usuario, const QString& contingenciaForma,
                                    TTipoConexao tipoConexao)
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa, db::FieldType::Float);
    p.set(QStringLiteral("SEQUENCIAL_PDV"), sequencialPDV, db::FieldType::Float);
    // The same terminal number twice: as a number to recognise the originating terminal, and as
    // text to name it in the other terminals' reasons.
    p.set(QStringLiteral("PDV_ORIGEM"), textoNumero(sequencialPDV), db::FieldType::String);
    p.set(QStringLiteral("MOTIVO"), motivo, db::FieldType::String);
    p.set(QStringLiteral("TIPO_EMISSAO"), tipoEmissao, db::FieldType::Float);
    p.set(QStringLiteral("USUARIO"), usuario, db::FieldType::String);
    p.set(QStringLiteral("ID_USUARIO"), idUsuario, db::FieldType::Float);
    p.set(QStringLiteral("CONTINGENCIA_FORMA"), contingenciaForma, db::FieldType::String);
    sessaoPDV(tipoConexao).execute(QString::fromUtf8(kSqlInsereLogTipoEmissao), p);
}

void TF_eDoc::CarregarMotivosContingenciaNFCe(QComboBox* combo)
{
    if (!Q_Parametros_NFCe_DBE) {
        Q_Parametros_NFCe_DBE = new dataset::Query(nullptr, this);
        Q_Parametros_NFCe_DBE->setSql(QString::fromUtf8(kSqlParametrosNFCe));
    }
    // A query that is already open is used as it stands, so the reasons belong to the company and
    // terminal that setarParametrosEDocNFCe last loaded.
    if (!Q_Parametros_NFCe_DBE->isActive()) {
        Q_Parametros_NFCe_DBE->setSession(&sessaoPDV(TTipoConexao::tcDBE));
        Q_Parametros_NFCe_DBE->open();
    }
    if (!Q_Parametros_NFCe_DBE->isEmpty())
        combo->addItems(edoc::motivosContingencia(
            Q_Parametros_NFCe_DBE->fieldByName(QStringLiteral("EDOC_MOTIVOS_CONTINGENCIA")).asString()));
    // Adding items to an empty combo selects the first one; this undoes it, so that no reason is
    // taken without being chosen.
    combo->setCurrentIndex(-1);
}

// Shows a line on the control and, for some origins, saves the log on the receipt. The text
// "Gravar" is a command rather than a message: it asks for the save and is not shown.
void TF_eDoc::RegistrarLogNFCe(const QString& ocorrencia, QTextEdit* mmFita, double idCupom)
{
    const bool gravar = ocorrencia == QLatin1String("Gravar");
    // Saving needs a receipt number above zero in every case, plus either a terminal origin or the
    // explicit command.
    const bool gravaNoBanco = (fOrigemEnvioNota == TOrigemEnvio_Log::oePDV
                               || fOrigemEnvioNota == TOrigemEnvio_Log::oeThreadEnvio || gravar)
                              && idCupom > 0;
    if (gravaNoBanco) {
        try {
            db::Session& pdv = sessaoPDV(TTipoConexao::tcDBE);
            db::Params p;
            p.set(QStringLiteral("ID_CUPOM"), idCupom, db::FieldType::Float);
            // The control is rich text: the receipt keeps it as HTML, so colours and bold survive.
            QString texto = mmFita ? mmFita->toHtml() : QStringLiteral("   ");
            // Only an explicit save from the document manager joins the new text to the stored
            // log; the other saves replace it. The LOG parameter is added after this query, whose
            // statement has no place for it.
            if (fOrigemEnvioNota == TOrigemEnvio_Log::oeGerenciadoreDOC && gravar) {
                const db::Result r = pdv.execute(
                    QStringLiteral("SELECT LOG_OPERACAO_VENDA FROM TRELM_PDV.CUPOM WHERE ID_CUPOM = :ID_CUPOM"), p);
                const QString guardado = r.rowCount() ? r.value(0, 0).toString() : QString();
                if (!guardado.isEmpty()) {
                    // A temporary editor joins the two HTML documents, the stored text first and
                    // the new text after it. Joining the strings directly would put one whole HTML
                    // document after another.
                    QTextEdit juntos;
                    juntos.setHtml(guardado);
                    juntos.append(texto);
                    texto = juntos.toHtml();
                }
            }
            // With a control, its whole content goes to the sale log. Without one, only this
            // message goes to the sending log, replacing the previous one.
            if (mmFita) {
                p.set(QStringLiteral("LOG"), texto, db::FieldType::Memo);
                pdv.execute(QStringLiteral("UPDATE TRELM_PDV.CUPOM SET LOG_OPERACAO_VENDA = :LOG WHERE ID_CUPOM = :ID_CUPOM"),
                            p);
            } else {
                p.set(QStringLiteral("LOG"), ocorrencia, db::FieldType::String);
                pdv.execute(QStringLiteral("UPDATE TRELM_PDV.CUPOM SET LOG_OPERACAO_ENVIO = :LOG WHERE ID_CUPOM = :ID_CUPOM"),
                            p);
            }
        } catch (const std::exception& e) {
            throw std::runtime_error(
                (QStringLiteral("Ocorreu o seguinte erro ao tentar gerar o log no banco de dados: ") + QString::fromStdString(e.what()))
                    .toStdString());
        }
    }
    // Runs after the save, so the HTML stored by this call does not yet hold this line; the next
    // save includes it. If the save throws, the line is not shown.
    if (!gravar && mmFita)
        mmFita->append(QStringLiteral("   ") + ocorrencia);
}

} // namespace trelm

/*
 * Builds the text file that hands a batch of invoices to the emitter and stores a record text for
 * each invoice written. gera loads the requested ids, reads the header rows through FonteNFeTexto,
 * assembles one NotaTexto per header and passes the joined texts to gravaArquivo, which ties the
 * file to its database rows. The emitter type decides how far a run goes: type 1 stops once the
 * ids are stored, type 2 goes on to the file, and other values stop after the additional
 * information. The id lists in the database are shared state, so each is cleared before it is
 * filled.
 */
#include "edoc/GeradorArquivoNFe.h"

#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <set>

namespace trelm::edoc {

namespace {

const QChar kCR = QChar(13);

// Runs one step and returns its result, turning a standard exception into ErroArquivoNFe with the
// step's prefix, a carriage return and the original message.
template <typename F>
auto passo(const char* prefixo, F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const ErroArquivoNFe&) {
        // ErroArquivoNFe is itself a std::exception, so this handler has to come first; otherwise
        // a text that already has a prefix would get a second one.
        throw;
    } catch (const std::exception& e) {
        throw ErroArquivoNFe(QString::fromUtf8(prefixo) + kCR + QString::fromStdString(e.what()));
    }
}

const char* kPrefixoNotas = " - Erro ao selecionar os dados da(s) nota(s): ";
const char* kPrefixoInfo = " - Erro ao selecionar as informações adicionais da nota: ";
const char* kPrefixoRefs = " - Erro ao selecionar os dados da(s) nota(s) referenciada(s): ";
const char* kPrefixoItens = " - Erro ao selecionar os dados do(s) item(ns) da nota: ";
const char* kPrefixoTitulos = " - Erro ao selecionar as informações do(s) título(s): ";
const char* kPrefixoLog = " - Erro ao registro de log: ";

} // namespace

bool tipoEntrada(const QString& tpnf)
{
    // F, A and DE count as outgoing; whatever else comes in, such as FE, DS or an unknown kind, is
    // treated as incoming.
    return tpnf != QLatin1String("F") && tpnf != QLatin1String("A") && tpnf != QLatin1String("DE");
}

ParametrosEmissor ParametrosEmissor::daEmpresa(db::Session& s, const QVariant& empresa)
{
    db::Params p;
    p.set(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Float);
    const db::Result r = s.execute(
        QStringLiteral("SELECT PASTA_DESTINO_NFE, NVL(IDENTIFICACAO_AMBIENTE_NFE, 2), TRIM(IP_NFE), TRIM(PORTA_NFE),"
                       " NVL(TIPO_EMISSOR, 0), NVL(IMPRIME_DANFE_CONFERENCIA, 0)"
                       " FROM TRELM_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
        p);
    ParametrosEmissor e;
    // Without a parameter row the struct's defaults stand: homologation and emitter type 0, with
    // which gera writes no file.
    if (!r.rowCount())
        return e;
    e.pasta = r.value(0, 0).toString();
    e.ambiente = r.value(0, 1).toInt();
    e.ip = r.value(0, 2).toString();
    e.porta = r.value(0, 3).toString();
    e.tipoEmissor = r.value(0, 4).toInt();
    e.imprimeConferencia = r.value(0, 5).toInt();
    return e;
}

GeradorArquivoNFe::GeradorArquivoNFe(db::Session& sessao, FonteNFeTexto& fonte)
    : sessao_(sessao), fonte_(fonte)
{
}

// An invoice that registrosNota refuses is reported in the result and the others go on, while a
// failing query or file write ends the whole run with an exception.
ResultadoArquivoNFe GeradorArquivoNFe::gera(const std::vector<double>& nronf, const QString& tpnf, double nfini,
                                            const ParametrosEmissor& parametros)
{
    ResultadoArquivoNFe resultado;
    // The invoices asked for: key 1, and their display data for the list of those not written.
    LimpaClausulaIn(1);
    std::vector<NotaSolicitada> solicitadas;
    // At most 200 ids are taken. An id is stored even when exibicao finds nothing for it, but then
    // it cannot appear in naoEscritas.
    for (size_t i = 0; i < nronf.size() && i < 200; ++i) {
        InsereClausulaIn(1, nronf[i]);
        if (auto n = fonte_.exibicao(tpnf, nronf[i]))
            solicitadas.push_back(*n);
    }
    // The source reads the ids stored under key 1, so this can run only after the loop above.
    const std::vector<LinhaNFe> cabecalhos = passo(kPrefixoNotas, [&] { return fonte_.cabecalhos(tpnf); });
    resultado.lidas = int(cabecalhos.size());
    std::set<QString> escritas;
    if (!cabecalhos.empty()) {
        LimpaClausulaIn(2);
        if (parametros.tipoEmissor == 1) {
            // The emitter reads the database: the ids are all it needs.
            for (const LinhaNFe& h : cabecalhos)
                InsereClausulaIn(2, h[QStringLiteral("ID_NOTA_FISCAL")].toDouble());
            return resultado;
        }
        const bool arquivo = parametros.tipoEmissor == 2;
        // The starting values give way to the first invoice number: notes 120, 125 and 121 leave
        // menor at 120 and maior at 125, the range passed to nomeArquivoNFe.
        qint64 menor = 999999999, maior = 0;
        QString romaneio;
        QStringList textos;
        std::vector<std::pair<QString, QString>> controle;
        for (const LinhaNFe& h : cabecalhos) {
            InsereClausulaIn(2, h[QStringLiteral("ID_NOTA_FISCAL")].toDouble());
            if (aCadaNota)
                aCadaNota();
            const QString sequencia = h[QStringLiteral("SEQUENCIAL_NOTA")].trimmed();
            NotaTexto nota;
            nota.cabecalho = h;
            if (tpnf == QLatin1String("F") || tpnf == QLatin1String("A") || tpnf == QLatin1String("DE")
                || tpnf == QLatin1String("FE") || tpnf == QLatin1String("DS")) {
                passo(kPrefixoInfo, [&] {
                    for (const QString& o : fonte_.infCpl(sequencia, h[QStringLiteral("CODIGO_EMPRESA")].trimmed(), tpnf))
                        nota.complemento += o + QLatin1Char(' ');
                    if (tpnf == QLatin1String("FE")) {
                        nota.complemento += fonte_.totalNFP(h);
                        const QStringList nprs = fonte_.npr(h[QStringLiteral("ID_ACERTO")].trimmed());
                        if (!nprs.isEmpty())
                            nota.complemento += QStringLiteral(" Desdobramento da(s) NPR(s).:") + nprs.join(QString());
                    }
                    return 0;
                });
                nota.complemento = cortaComplemento(nota.complemento);
            }
            // Homologation renumbers the loading invoices from the number the user chose.
            if (tpnf == QLatin1String("F") && parametros.ambiente == 2 && nfini > -1) {
                // With nfini at 500 the first two headers become 500 and 501; a start of -1 or
                // below keeps the stored nNF. The number is taken before the records are built, so
                // an invoice refused later still uses one up.
                nota.numero = QString::number(qint64(nfini));
                nfini += 1;
            } else {
                nota.numero = h[QStringLiteral("nNF")].trimmed();
            }
            const qint64 numero = nota.numero.toLongLong();
            menor = std::min(menor, numero);
            maior = std::max(maior, numero);
            // Emitter types other than 2 go no further: the id is stored, aCadaNota has run and
            // the additional information is read, but items and titles are not queried.
            if (!arquivo)
                continue;
            if (tpnf == QLatin1String("A") || tpnf == QLatin1String("DE") || tpnf == QLatin1String("DS")) {
                nota.referencias = passo(kPrefixoRefs, [&] { return fonte_.referencias(tpnf, sequencia); });
                const QString legenda = legendaReferencias(tpnf, nota.referencias);
                // The legend lengthens a text that was already cut, so it goes through
                // cortaComplemento a second time. The outer trim drops the joining space when
                // either part is empty.
                nota.complemento = cortaComplemento(
                    (nota.complemento.trimmed() + QLatin1Char(' ') + legenda.trimmed()).trimmed());
            }
            nota.itens = passo(kPrefixoItens, [&] { return fonte_.itens(tpnf, sequencia); });
            // Titles are looked up with nota.numero, which for F in homologation may be the
            // renumbered value instead of the stored nNF.
            if (tpnf == QLatin1String("F") || tpnf == QLatin1String("A"))
                nota.titulos = passo(kPrefixoTitulos, [&] { return fonte_.titulos(sequencia, nota.numero); });
            const RegistrosNota r = registrosNota(nota, tpnf);
            if (!r.escrita) {
                // The sequence stays out of escritas, so this invoice also turns up in naoEscritas
                // if display data was found for it.
                resultado.motivos << QStringLiteral("Nota %1: %2").arg(nota.numero, r.motivo);
                continue;
            }
            escritas.insert(sequencia);
            textos << r.texto;
            fonte_.depoisDaNota(tpnf, h);
            controle.emplace_back(sequencia, registroControleNFe(r.texto));
            // The last F invoice written decides the romaneio used in the file name; refused
            // invoices do not reach this line.
            if (tpnf == QLatin1String("F"))
                romaneio = h[QStringLiteral("SEQUENCIAL_ROMANEIO")].trimmed();
        }
        // When no invoice gave a text, neither the file nor the bookkeeping rows are touched and
        // resultado.arquivo stays empty.
        if (arquivo && !textos.isEmpty()) {
            const QDateTime quando = agora ? agora() : DataServidor();
            resultado.nome = nomeArquivoNFe(menor, maior, usuario.isEmpty() ? UsuarioAtual() : usuario, quando,
                                            tpnf == QLatin1String("F") ? romaneio : QString());
            // The folder as configured, joined to the name with this platform's separator.
            resultado.arquivo = QDir::cleanPath(parametros.pasta + QLatin1Char('/') + resultado.nome);
            gravaArquivo(resultado.arquivo, conteudoArquivoNFe(textos), controle, tipoEntrada(tpnf));
            resultado.escritas = int(textos.size());
        }
        if (!arquivo)
            return resultado;
    }
    // Also reached when there were no headers: escritas is then empty and every invoice with
    // display data is listed.
    if (parametros.tipoEmissor == 2)
        for (const NotaSolicitada& s : solicitadas)
            if (!escritas.count(s.sequencia))
                resultado.naoEscritas.push_back(s);
    return resultado;
}

void GeradorArquivoNFe::gravaArquivo(const QString& caminho, const QByteArray& conteudo,
                                     const std::vector<std::pair<QString, QString>>& controle, bool entrada)
{
    // Table and key column go into the SQL text because names cannot be bound; both come from
    // these fixed pairs, while the sequence and the text stay bound parameters.
    const QString tabela = entrada ? QStringLiteral("TRELM_MAT.ARQUIVO_TEXTO_NFE_ENTRADA")
                                   : QStringLiteral("TRELM_MAT.ARQUIVO_TEXTO_NFE");
    const QString chave = entrada ? QStringLiteral("SEQUENCIAL_NOTA_ENTRADA") : QStringLiteral("SEQUENCIAL_NOTA_SAIDA");
    const QString pasta = QFileInfo(caminho).absolutePath();
    // Written under a temporary name and put in place only when whole; the rows are committed
    // after that, so a failure leaves neither a file nor rows that claim one.
    QSaveFile arquivo(caminho);
    // Only builds the exception; the caller throws it, after QSaveFile has set its error string.
    auto falhaArquivo = [&](const QString& motivo) {
        return ErroArquivoNFe(QStringLiteral(" - Erro ao salvar o arquivo: ") + QFileInfo(caminho).fileName() + kCR
                              + QStringLiteral("Verifique se o caminho ") + QDir::toNativeSeparators(pasta)
                              + QStringLiteral(" está acessível.") + kCR + motivo);
    };
    if (!arquivo.open(QIODevice::WriteOnly))
        throw falhaArquivo(arquivo.errorString());
    if (arquivo.write(conteudo) != conteudo.size())
        throw falhaArquivo(arquivo.errorString());

    // Opened after the content has been written out, so an unreachable folder fails before any row
    // is touched.
    db::TransactionScope transacao(sessao_);
    passo(kPrefixoLog, [&] {
        for (const auto& [sequencia, texto] : controle) {
            db::Params p;
            p.set(QStringLiteral("SEQ"), sequencia.toDouble(), db::FieldType::Float);
            p.set(QStringLiteral("NFE"), texto, db::FieldType::Memo);
            const db::Result u = sessao_.execute(QStringLiteral("UPDATE %1 SET NFE = :NFE, DATA_CRIACAO = SYSDATE, "
                                                                "USUARIO_CRIACAO = USER WHERE %2 = :SEQ")
                                                     .arg(tabela, chave),
                                                 p);
            // No row changed means the invoice has none yet, so one is inserted. Generating the
            // same invoice again thus replaces its text instead of adding a second row.
            if (u.rowsAffected() == 0)
                sessao_.execute(QStringLiteral("INSERT INTO %1 (%2, NFE, DATA_CRIACAO, USUARIO_CRIACAO) "
                                               "VALUES (:SEQ, :NFE, SYSDATE, USER)")
                                    .arg(tabela, chave),
                                p);
        }
        return 0;
    });
    // QSaveFile gives the temporary file its final name here. Without this call its destructor
    // discards the content, which is what happens when a row statement throws.
    if (!arquivo.commit())
        throw falhaArquivo(arquivo.errorString());
    try {
        transacao.commit();
    } catch (...) {
        // The file is already in place at this point, so it is removed by hand before the database
        // error is passed on.
        QFile::remove(caminho);
        throw;
    }
}

} // namespace trelm::edoc

// The run of the slip printing window: which titles, reuse or a new slip, the approval gate,
// storing, e-mail and the final merged print.
#include "bank_slips/GerenciadorEdoc.h"
#include "bank_slips/U_EdocImpressaoBoleto.h"
#include "bank_slips/U_Rel_DivergenciaHomologacao.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/clock/Clock.h"
#include "platform/dataset/Query.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QFileInfo>

namespace trelm {

namespace {
const QString kAberto = QStringLiteral("A");
} // namespace

bool TF_eDocImpressaoBoleto::GerenciarGeracaoBoleto(TOperacaoBoleto Operacao, bool Enviar, bool SomenteLinhaDigitavel)
{
    bank_slips::GerenciadorEdoc* edoc = bank_slips::F_eDoc();
    QString origem = QStringLiteral("A");
    QString operacao = Operacao == opVisualizar ? QStringLiteral("I") : QStringLiteral("N");
    if (edoc && edoc->Showing() && edoc->TabSheetNFSeVisivel() && Operacao == opVisualizar) {
        origem = QStringLiteral("M");
        operacao = QStringLiteral("I");
    }
    return GerarBoleto(origem, operacao, 0, platform::clock::today(), QString(), false, Enviar, SomenteLinhaDigitavel);
}

bool TF_eDocImpressaoBoleto::ExisteBoletoGerado(double SequencialTitulo)
{
    const db::Result r = Database1().execute(
        QStringLiteral("SELECT 1 FROM TRELM_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO "
                       "FETCH FIRST 1 ROWS ONLY"),
        db::Params().set(QStringLiteral("TITULO"), SequencialTitulo, db::FieldType::Float));
    return r.rowCount() > 0;
}

bool TF_eDocImpressaoBoleto::GerarBoleto(const QString& Origem, const QString& Operacao, int OpcaoValor,
                                         const QDateTime& DataBase, const QString& Justificativa, bool regerar,
                                         bool Enviar, bool SomenteLinhaDigitavel)
{
    bool resultado = true;
    VDivergenciaHomologacao = false;
    bank_slips::GerenciadorEdoc* edoc = bank_slips::F_eDoc();
    const bool avulsa = edoc && edoc->Showing() && (edoc->TabSheetNFeVisivel() || edoc->TabSheetNFSeVisivel());
    const bool faturamento = Origem == QLatin1String("A");
    PreparaConsultaTitulos(avulsa, faturamento,
                           faturamento ? QStringLiteral(" ORDER BY t.nota_saida, t.sequencial_titulo_receber ")
                                       : QStringLiteral(" ORDER BY t.sequencial_titulo_receber "));
    dataset::Query& q = *Q_Impressao_Boleto_Laser;
    AbreTitulos(DataBase, OpcaoValor);
    // The first row's bank and account are checked unless it carries a supplier code.
    ConfereTitulos(bank_slips::LinhaBoleto::daConsulta(q).texto(QStringLiteral("SUPPLIER_CODIGO_AUTORIZACAO")).trimmed().isEmpty());

    // What decides the final print: a run prints when any of its titles was listed, unless an
    // e-mail that had to go out failed (invoicing runs then leave the printing to the user).
    bool algumListado = false;
    bool emailFalhou = false;
    bool Listar = false;
    bool EnviarEmail = false;
    QStringList boletos;

    for (q.first(); !q.eof(); q.next()) {
        const bank_slips::LinhaBoleto linha = bank_slips::LinhaBoleto::daConsulta(q);
        const double titulo = linha.numero(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
        if (linha.texto(QStringLiteral("SITUACAO_APROVACAO")) != kAberto && !SomenteLinhaDigitavel)
            Falha(QStringLiteral("Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída não autorizada!"));

        if (faturamento && Enviar && linha.numero(QStringLiteral("NAO_EMITE_BOLETO_FATURAMENTO")) == 1) {
            EnviarEmail = false;
            Listar = false;
        } else if (EnviaBoletoApenasSeNaoExistir() == 1) {
            Listar = !ExisteBoletoGerado(titulo);
            EnviarEmail = Enviar;
        } else if (EnviaBoletoApenasSeNaoExistir() == 0) {
            Listar = true;
            EnviarEmail = Enviar;
        }

        V_DadosAgenciaBoleto.clear();
        V_PostoAgencia.clear();
        V_ObservacaoBoleto.clear();
        if (!linha.texto(QStringLiteral("SUPPLIER_CODIGO_AUTORIZACAO")).trimmed().isEmpty())
            regerar = false;

        QString caminho;
        bool fazer = true;
        if (!regerar) {
            caminho = carregarBoleto(titulo);
            if (!caminho.isEmpty()) {
                fazer = false;
                if (Operacao == QLatin1String("N")) {
                    if (GerarNotificacaoEnvioBoleto(titulo, caminho, EnviarEmail)) {
                        resultado = true;
                    } else {
                        resultado = false;
                        emailFalhou = true;
                    }
                } else {
                    resultado = true;
                }
            }
        }

        if (fazer) {
            if (NumeraTitulo(linha))
                continue;

            PreencheBoleto(OpcaoValor);

            // The approval gate: a pair whose approved settings changed gets no slip.
            VDivergenciaHomologacao = false;
            bank_slips::ValidarHomologacaoBoleto(*this);
            if (bank_slips::ContarDivergenciasHomologacao()) {
                VDivergenciaHomologacao = true;
                if (!ImpressaoBoletoPelaTelaTituloReceber) {
                    ui::error(QStringLiteral("Chave inválida! Não é possível gerar o boleto porque a parametrização "
                                             "homologada foi alterada!"));
                    TF_Rel_DivergenciaHomologacao relatorio(this);
                    relatorio.Pr_ImprimeDivergenciaHomologacao();
                }
            } else {
                QStringList mensagem;
                caminho = gbBoleto->GerarPDF(QStringLiteral("X"), Origem, mensagem);
                GravarBoletoGerado(caminho, Origem, mensagem, LocalPagamento, LinhasInstrucao, LinhaDigitavel, Justificativa,
                                   linha.numero(QStringLiteral("VALOR")), titulo);
                resultado = true;
                if (!faturamento) {
                    GerarNotificacaoEnvioBoleto(titulo, caminho, EnviarEmail);
                } else if (!GerarNotificacaoEnvioBoleto(titulo, EnviarEmail)) {
                    emailFalhou = true;
                    resultado = false;
                }
            }
        }

        if (Listar && !caminho.isEmpty()) {
            boletos << caminho;
            algumListado = true;
        }
    }

    if (algumListado && !emailFalhou && Faturamento == 0)
        resultado = ImprimeBoletosGerados(boletos);
    return resultado;
}

void TF_eDocImpressaoBoleto::GravarBoletoGerado(const QString& Caminho, const QString& Origem, const QStringList& Mensagem,
                                                const QString& LocalPagamento, const QStringList& Instrucoes,
                                                const QString& LinhaDigitavel, const QString& Justificativa, double Valor,
                                                double SequencialTitulo)
{
    QFile arquivo(Caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível ler o boleto gerado %1: %2")
                                     .arg(Caminho, arquivo.errorString())
                                     .toStdString());
    const QByteArray pdf = arquivo.readAll();
    const QString nome = QFileInfo(Caminho).fileName();
    db::Params p;
    for (int i = 0; i < 8; ++i)
        p.set(QStringLiteral("LINHA_INSTRUCAO_%1").arg(i + 1), Instrucoes.value(i).left(70), db::FieldType::String);
    p.set(QStringLiteral("BOLETO_IMPRESSO"), pdf, db::FieldType::Blob);
    p.set(QStringLiteral("NOME_ARQUIVO"), nome, db::FieldType::String);

    if (ID_SERASA_PEFIN_ITEM != 0) {
        p.set(QStringLiteral("LINHA_DIGITAVEL"), LinhaDigitavel, db::FieldType::String);
        p.set(QStringLiteral("LOCAL_PAGAMENTO"), LocalPagamento.left(70), db::FieldType::String);
        p.set(QStringLiteral("ID_SERASA_PEFIN_ITEM"), ID_SERASA_PEFIN_ITEM, db::FieldType::Float);
        Database1().execute(
            QStringLiteral("UPDATE TRELM_FIN.SERASA_PEFIN_ITEM SET BOLETO_IMPRESSO = :BOLETO_IMPRESSO, NOME_ARQUIVO = :NOME_ARQUIVO, "
                           "LINHA_DIGITAVEL = :LINHA_DIGITAVEL, LINHA_INSTRUCAO_1 = :LINHA_INSTRUCAO_1, "
                           "LINHA_INSTRUCAO_2 = :LINHA_INSTRUCAO_2, LINHA_INSTRUCAO_3 = :LINHA_INSTRUCAO_3, "
                           "LINHA_INSTRUCAO_4 = :LINHA_INSTRUCAO_4, LINHA_INSTRUCAO_5 = :LINHA_INSTRUCAO_5, "
                           "LINHA_INSTRUCAO_6 = :LINHA_INSTRUCAO_6, LINHA_INSTRUCAO_7 = :LINHA_INSTRUCAO_7, "
                           "LINHA_INSTRUCAO_8 = :LINHA_INSTRUCAO_8, LOCAL_PAGAMENTO = :LOCAL_PAGAMENTO "
                           "WHERE ID_SERASA_PEFIN_ITEM = :ID_SERASA_PEFIN_ITEM"),
            p);
        return;
    }

    p.set(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), SequencialTitulo, db::FieldType::Float);
    p.set(QStringLiteral("ORIGEM"), Origem == QLatin1String("A") ? QStringLiteral("A") : QStringLiteral("M"), db::FieldType::String);
    p.set(QStringLiteral("VALOR_BOLETO"), Valor, db::FieldType::Float);
    p.set(QStringLiteral("MENSAGEM_COMPLETA"), Mensagem.join(QLatin1Char('\n')), db::FieldType::Memo);
    p.set(QStringLiteral("JUSTIFICATIVA"), Justificativa, db::FieldType::String);
    Database1().execute(
        QStringLiteral("INSERT INTO TRELM_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, "
                       "NOME_ARQUIVO, BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, "
                       "LINHA_INSTRUCAO_1, LINHA_INSTRUCAO_2, LINHA_INSTRUCAO_3, LINHA_INSTRUCAO_4, LINHA_INSTRUCAO_5, "
                       "LINHA_INSTRUCAO_6, LINHA_INSTRUCAO_7, LINHA_INSTRUCAO_8, MENSAGEM_COMPLETA, JUSTIFICATIVA) "
                       "VALUES (TRELM_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :SEQUENCIAL_TITULO_RECEBER, :NOME_ARQUIVO, "
                       ":BOLETO_IMPRESSO, USER, SYSDATE, :ORIGEM, :VALOR_BOLETO, :LINHA_INSTRUCAO_1, :LINHA_INSTRUCAO_2, "
                       ":LINHA_INSTRUCAO_3, :LINHA_INSTRUCAO_4, :LINHA_INSTRUCAO_5, :LINHA_INSTRUCAO_6, :LINHA_INSTRUCAO_7, "
                       ":LINHA_INSTRUCAO_8, :MENSAGEM_COMPLETA, :JUSTIFICATIVA)"),
        p);
    Database1().execute(QStringLiteral("UPDATE TRELM_FIN.TITULO_RECEBER SET LINHA_DIGITAVEL_BOLETO = :LINHA "
                                       "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                        db::Params()
                            .set(QStringLiteral("LINHA"), LinhaDigitavel, db::FieldType::String)
                            .set(QStringLiteral("TITULO"), SequencialTitulo, db::FieldType::Float));
}

} // namespace trelm

#include "edoc/U_eDocContingenciaEPEC.h"

#include "edoc/U_eDoc.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/Sistema.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridModel.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace trelm {

namespace {

const char* kSqlNota =
    "SELECT CASE WHEN N.SITUACAO IN ('P', 'D', 'R') THEN 1 ELSE 0 END SEL, NVL(M.CODIGO, '55') MODELO,\n"
    "       N.ESPECIE, N.SERIE, N.NUMERO_DOCUMENTO,\n"
    "       SUBSTR(TRELM_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) SITUACAO_NOTA,\n"
    "       SUBSTR(TRELM_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) MODO, N.CATEGORIA,\n"
    "       N.ID_ENTIDADE_DEST, N.CODIGO_ENTIDADE_DEST, N.NOME_DEST, N.DATA_EMISSAO, N.DATA_SAIDA_ENTRADA,\n"
    "       N.VALOR_TOTAL, N.USUARIO_CRIACAO || ' ' || TO_CHAR(N.DATA_CRIACAO, 'dd/mm/yyyy') CRIACAO,\n"
    "       N.ID_NOTA_FISCAL, N.CHAVE_ACESSO, N.SITUACAO, N.CODIGO_EMPRESA, N.TIPO_DOCUMENTO, N.FORMA_EMISSAO,\n"
    "       N.PESO_BRUTO, E.NOME RAZAO,\n"
    "       SUM(CASE WHEN N.SITUACAO IN ('R', 'P') THEN 1 ELSE 0 END) OVER () QTD_ERROS,\n"
    "       SUM(CASE WHEN N.SITUACAO = 'A' THEN 1 ELSE 0 END) OVER () QTD_AUTORIZADOS,\n"
    "       COUNT(*) OVER () QTD_TOTAL\n"
    "  FROM TRELM_NFE.NOTA_FISCAL N\n"
    "  LEFT JOIN TRELM_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD\n"
    "  LEFT JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = N.ID_ENTIDADE_DEST\n"
    " WHERE (N.FORMA_EMISSAO = 4 AND N.SITUACAO IN ('P', 'R'))\n"
    "    OR N.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM TRELM.CLAUSULA_IN C WHERE C.CHAVE = 2)\n"
    " ORDER BY N.NUMERO_DOCUMENTO";

// The note's data and each item rebuilt from its source document, by the note's origin.
const char* kSqlRegerar =
    "BEGIN\n"
    "  TRELM.PKG_RPL.ENABLE_REPLICATION_MODE;\n"
    "  FOR R IN (SELECT SEQUENCIAL_NOTA, ORIGEM FROM TRELM_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL) LOOP\n"
    "    TRELM_NFE.PKG_NOTA_FISCAL.GERAR_NFE(R.SEQUENCIAL_NOTA, R.ORIGEM, 1);\n"
    "    IF R.ORIGEM = 'F' THEN\n"
    "      FOR I IN (SELECT ID_ITEM_SAIDA_PRODUTO ITEM FROM TRELM_VEN.ITEM_SAIDA_PRODUTO\n"
    "                 WHERE SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA ORDER BY 1) LOOP\n"
    "        TRELM_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(I.ITEM, R.ORIGEM, 1);\n"
    "      END LOOP;\n"
    "    ELSIF R.ORIGEM = 'A' THEN\n"
    "      FOR I IN (SELECT SEQUENCIAL_ITEM_NOTA_SERVICO ITEM FROM TRELM_MAT.ITEM_NOTA_SERVICO\n"
    "                 WHERE SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA ORDER BY 1) LOOP\n"
    "        TRELM_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(I.ITEM, R.ORIGEM, 1);\n"
    "      END LOOP;\n"
    "    ELSIF R.ORIGEM = 'ES' THEN\n"
    "      FOR I IN (SELECT ID_ITEM_ENTRADA ITEM FROM TRELM_MAT.ITEM_ENTRADA\n"
    "                 WHERE SEQUENCIAL_NOTA_ENTRADA = R.SEQUENCIAL_NOTA ORDER BY 1) LOOP\n"
    "        TRELM_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(I.ITEM, R.ORIGEM, 1);\n"
    "      END LOOP;\n"
    "    ELSIF R.ORIGEM IN ('FEA', 'FE', 'FEM') THEN\n"
    "      IF R.ORIGEM IN ('FEA', 'FE') THEN\n"
    "        FOR I IN (SELECT ID_ITEM_ESPECIE_NOTA ITEM FROM TRELM_PEC.ITEM_ESPECIE_NOTA\n"
    "                   WHERE SEQUENCIAL_NOTA_ENTRADA = R.SEQUENCIAL_NOTA ORDER BY 1) LOOP\n"
    "          TRELM_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(I.ITEM, R.ORIGEM, 1);\n"
    "        END LOOP;\n"
    "      END IF;\n"
    "      IF R.ORIGEM IN ('FEM', 'FE') THEN\n"
    "        FOR I IN (SELECT ID_ITEM_DESCRICAO_NOTA ITEM FROM TRELM_PEC.ITEM_DESCRICAO_NOTA\n"
    "                   WHERE SEQUENCIAL_NOTA_ENTRADA = R.SEQUENCIAL_NOTA ORDER BY 1) LOOP\n"
    "          TRELM_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(I.ITEM, R.ORIGEM, 1);\n"
    "        END LOOP;\n"
    "      END IF;\n"
    "    ELSIF R.ORIGEM = 'DS' THEN\n"
    "      FOR I IN (SELECT CI.ID_DEVOLUCAO_CLIENTE_ITEM ITEM FROM TRELM_VEN.DEVOLUCAO_CLIENTE_ITEM CI\n"
    "                  JOIN TRELM_VEN.DEVOLUCAO_CLIENTE DC ON DC.ID_DEVOLUCAO_CLIENTE = CI.ID_DEVOLUCAO_CLIENTE\n"
    "                 WHERE DC.SEQUENCIAL_NOTA_ENTRADA = R.SEQUENCIAL_NOTA ORDER BY 1) LOOP\n"
    "        TRELM_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(I.ITEM, R.ORIGEM, 1);\n"
    "      END LOOP;\n"
    "    ELSIF R.ORIGEM = 'DE' THEN\n"
    "      FOR I IN (SELECT ID_ITEM_NOTA_DEVOLUCAO ITEM FROM TRELM_PEC.ITEM_NOTA_DEVOLUCAO\n"
    "                 WHERE SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA ORDER BY 1) LOOP\n"
    "        TRELM_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(I.ITEM, R.ORIGEM, 1);\n"
    "      END LOOP;\n"
    "    END IF;\n"
    "  END LOOP;\n"
    "  TRELM.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
    "  COMMIT;\n"
    "EXCEPTION\n"
    "  WHEN OTHERS THEN\n"
    "    TRELM.PKG_RPL.DISABLE_REPLICATION_MODE;\n"
    "    RAISE;\n"
    "END;";

} // namespace

TF_eDocContingenciaEPEC::TF_eDocContingenciaEPEC(TF_eDoc& janela, QWidget* parent)
    : TF_Single_Form5(parent), janela_(janela)
{
    setObjectName(QStringLiteral("F_eDocContingenciaEPEC"));
    setWindowTitle(QStringLiteral("Documentos em Contingência EPEC não Autorizados"));
    B_Grava = NovoBotao(ToolBar1, QStringLiteral("B_Grava"), QStringLiteral("&Transmitir"), QStringLiteral("Transmitir NFe"),
                        [this] { processarSelecionadas(false); });
    b_Resolver = NovoBotao(ToolBar1, QStringLiteral("b_Resolver"), QStringLiteral("&Resolver"), QStringLiteral("Resolver NFe"),
                           [this] { processarSelecionadas(true); });
    b_localiza = NovoBotao(ToolBar1, QStringLiteral("b_localiza"), QStringLiteral("&Localiza"), QStringLiteral("Localizar NFe"),
                           [this] { b_localizaClick(); });
    B_Gravar = NovoBotao(ToolBar1, QStringLiteral("B_Gravar"), QStringLiteral("&Grava"), QStringLiteral("Gravar e fechar a tela"),
                         [this] { processarSelecionadas(false); });
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));

    vEnviandoSefaz = false;
    qtdEnvio = 0;
    LimpaClausulaIn(2);

    auto* v = new QVBoxLayout(Corpo);
    auto* contadores = new QHBoxLayout;
    auto rotulo = [this, contadores](const QString& titulo, QLabel*& valor) {
        contadores->addWidget(new QLabel(titulo, Corpo));
        valor = new QLabel(Corpo);
        contadores->addWidget(valor);
    };
    rotulo(QStringLiteral("Documentos Enviados:"), lblEnviados);
    rotulo(QStringLiteral("Autorizados:"), lblAutorizados);
    rotulo(QStringLiteral("Com Erro:"), lblErros);
    contadores->addStretch();
    v->addLayout(contadores);

    auto* selecao = new QHBoxLayout;
    auto botao = [this, selecao](const QString& nome, const QString& dica, int modo) {
        auto* b = new QPushButton(dica, Corpo);
        b->setObjectName(nome);
        b->setToolTip(dica);
        connect(b, &QPushButton::clicked, this, ui::guarded([this, modo] { marcarNotas(modo); }));
        selecao->addWidget(b);
        return b;
    };
    b_SelecionarTodos = botao(QStringLiteral("b_SelecionarTodos"), QStringLiteral("Selecionar Todos"), 1);
    b_DesmarcarTodos = botao(QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Desmarcar Todos"), 0);
    b_InverterSelecao = botao(QStringLiteral("b_InverterSelecao"), QStringLiteral("Inverter Seleção"), 2);
    // Kept hidden, as on the window's loading tab: the list goes to a spreadsheet when it has rows.
    btnExportaRomaneioExcel = new QPushButton(QStringLiteral("Exportar para Excel"), Corpo);
    btnExportaRomaneioExcel->setObjectName(QStringLiteral("btnExportaRomaneioExcel"));
    btnExportaRomaneioExcel->setVisible(false);
    connect(btnExportaRomaneioExcel, &QPushButton::clicked, this, ui::guarded([this] { btnExportaRomaneioExcelClick(); }));
    selecao->addWidget(btnExportaRomaneioExcel);
    selecao->addStretch();
    v->addLayout(selecao);

    Q_Nota = new dataset::Query(&Database1(), this);
    Q_Nota->setObjectName(QStringLiteral("Q_Nota"));
    Q_Nota->setSql(QString::fromUtf8(kSqlNota).split('\n'));
    Q_Nota->setCachedUpdates(true);
    ModeloNota = new ui::GridModel(Q_Nota, this);
    ui::GridColumn sel;
    sel.fieldName = QStringLiteral("SEL");
    sel.title = QStringLiteral(" ");
    sel.kind = ui::GridColumn::Check;
    sel.checkedValue = 1;
    sel.uncheckedValue = 0;
    ModeloNota->addColumn(sel);
    for (const auto& [titulo, nome] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Mod.", "MODELO"}, {"Esp.", "ESPECIE"}, {"Serie ", "SERIE"}, {"Documento", "NUMERO_DOCUMENTO"},
             {"Chave", "ID_NOTA_FISCAL"}, {"Modo ", "MODO"}, {"Situação", "SITUACAO_NOTA"},
             {"Destinatário", "CODIGO_ENTIDADE_DEST"}, {"Razão Social", "NOME_DEST"}, {"Emissão", "DATA_EMISSAO"},
             {"Saída/Entrada", "DATA_SAIDA_ENTRADA"}, {"Valor Total", "VALOR_TOTAL"}, {"Categoria ", "CATEGORIA"},
             {"Usuário Criação", "CRIACAO"}, {"Chave de Acesso", "CHAVE_ACESSO"}})
        ModeloNota->addColumn(QString::fromUtf8(nome), QString::fromUtf8(titulo), true);
    GridNota = new ui::DataGrid(ModeloNota, Corpo);
    GridNota->setObjectName(QStringLiteral("GridNota"));
    v->addWidget(GridNota, 2);

    auto* progresso = new QGroupBox(QStringLiteral("Progresso"), Corpo);
    auto* p = new QVBoxLayout(progresso);
    RichProgresso = new QTextEdit(progresso);
    RichProgresso->setReadOnly(true);
    p->addWidget(RichProgresso);
    v->addWidget(progresso, 1);
    resize(1000, 600);
}

void TF_eDocContingenciaEPEC::btnExportaRomaneioExcelClick()
{
    if (Q_Nota->isActive() && !Q_Nota->isEmpty())
        ExportaGrid(*ModeloNota);
}

void TF_eDocContingenciaEPEC::FormShow()
{
    TF_Single_Form5::FormShow();
    b_localizaClick();
}

void TF_eDocContingenciaEPEC::b_localizaClick()
{
    Q_Nota->close();
    Q_Nota->open();
    Q_NotaAfterOpen();
}

void TF_eDocContingenciaEPEC::Q_NotaAfterOpen()
{
    const bool linhas = Q_Nota->isActive() && !Q_Nota->isEmpty();
    const int total = linhas ? Q_Nota->valueAt(0, QStringLiteral("QTD_TOTAL")).toInt() : 0;
    lblEnviados->setText(QStringLiteral("%1 / %2").arg(qtdEnvio).arg(total));
    lblAutorizados->setText(QString::number(linhas ? Q_Nota->valueAt(0, QStringLiteral("QTD_AUTORIZADOS")).toInt() : 0));
    lblErros->setText(QString::number(linhas ? Q_Nota->valueAt(0, QStringLiteral("QTD_ERROS")).toInt() : 0));
}

void TF_eDocContingenciaEPEC::marcarNotas(int modo)
{
    if (!Q_Nota->isActive()) {
        Q_Nota->open();
        Q_NotaAfterOpen();
    }
    for (int i = 0; i < Q_Nota->recordCount(); ++i) {
        if (GridNota->view()->isRowHidden(i))
            continue;
        Q_Nota->setRecNo(i);
        const int atual = Q_Nota->fieldByName(QStringLiteral("SEL")).asInteger();
        Q_Nota->edit();
        Q_Nota->fieldByName(QStringLiteral("SEL")).setValue(modo == 2 ? (atual == 1 ? 0 : 1) : modo);
        Q_Nota->post();
    }
    Q_Nota->first();
}

void TF_eDocContingenciaEPEC::habilitarControles(bool ligar)
{
    B_Grava->setEnabled(ligar);
    b_Resolver->setEnabled(ligar);
    GridNota->setEnabled(ligar);
}

void TF_eDocContingenciaEPEC::exibirLogContingencia(const QString& texto, const QColor& cor)
{
    RichProgresso->setTextColor(cor);
    RichProgresso->append(texto);
}

void TF_eDocContingenciaEPEC::copiarLogGerenciador()
{
    RichProgresso->clear();
    RichProgresso->setHtml(janela_.RichProgresso->toHtml());
    RichProgresso->setFocus();
}

void TF_eDocContingenciaEPEC::contaEnvio()
{
    const int total = Q_Nota->isActive() && !Q_Nota->isEmpty() ? Q_Nota->valueAt(0, QStringLiteral("QTD_TOTAL")).toInt() : 0;
    qtdEnvio = std::min(qtdEnvio + 1, total);
    lblEnviados->setText(QStringLiteral("%1 / %2").arg(qtdEnvio).arg(total));
}

void TF_eDocContingenciaEPEC::regerarNFe(double idNota)
{
    db::Params p;
    p.set(QStringLiteral("ID_NOTA_FISCAL"), idNota, db::FieldType::Float);
    try {
        Database1().execute(QString::fromUtf8(kSqlRegerar), p);
    } catch (const std::exception& e) {
        throw std::runtime_error(e.what());
    }
}

void TF_eDocContingenciaEPEC::processarSelecionadas(bool resolver)
{
    struct Fim {
        TF_eDocContingenciaEPEC& d;
        ~Fim()
        {
            d.habilitarControles(true);
            d.vEnviandoSefaz = false;
            d.RichProgresso->setFocus();
        }
    } fim{*this};
    habilitarControles(false);
    vEnviandoSefaz = true;
    if (!Q_Nota->isActive())
        b_localizaClick();
    LimpaClausulaIn(1);
    LimpaClausulaIn(10);
    QVariantList selecionadas;
    for (int i = 0; i < Q_Nota->recordCount(); ++i) {
        if (Q_Nota->valueAt(i, QStringLiteral("SEL")).toInt() != 1)
            continue;
        const QVariant id = Q_Nota->valueAt(i, QStringLiteral("ID_NOTA_FISCAL"));
        if (resolver)
            regerarNFe(id.toDouble());
        InsereClausulaIn(1, id);
        InsereClausulaIn(2, id);
        selecionadas << id;
    }
    qtdEnvio = 0;
    RichProgresso->clear();
    exibirLogContingencia(QStringLiteral("Aguarde o processamento em vermelho"), Qt::red);
    RichProgresso->setFocus();
    janela_.Q_NFeSelecionada->close();
    janela_.Q_NFeSelecionada->open();
    // Only the ticked notes are consulted or sent: a note left unticked is the user's to keep.
    janela_.resolverNFeFacade(selecionadas, [this] { contaEnvio(); });
    copiarLogGerenciador();
    exibirLogContingencia(QStringLiteral("Processo Concluído"), Qt::black);
    b_localizaClick();
}

} // namespace trelm

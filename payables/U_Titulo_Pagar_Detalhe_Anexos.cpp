/*
 * Edits one attachment row of a payable and lists the attachments reachable from an incoming
 * invoice. In the editor, picking a file puts just its name in the row; the full path waits in
 * arquivoAnexado until OnCommit hands it, with the row's key, to GravaConteudoAnexo. FormShow
 * drops a waiting path, so a showing starts without one. The list dialog is filled through Abre,
 * which has to run before AbreLinha can read a row; a click on the file name leads there.
 */
#include "payables/U_Titulo_Pagar_Detalhe_Anexos.h"

#include "framework/trelm/Database1.h"
#include "payables/AnexosTituloPagar.h"
#include "payables/ControlesDesenhados.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/GridModel.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace trelm {

TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(dataset::Query& anexos, QWidget* parent)
    : TF_DetailGrid5(parent)
    , anexos_(anexos)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"));
    setWindowTitle(QStringLiteral("Título Pagar Detalhe Anexos"));
    resize(560, 160);
    auto* f = new QFormLayout(Corpo);
    edtArquivo = payables::desenho::leitura(Corpo, "edtArquivo");
    edtArquivo->setFocusPolicy(Qt::StrongFocus);
    B_Anexo = payables::desenho::botao(Corpo, "B_Anexo");
    // Qt makes buttons in a dialog auto-default, so without this Enter in a field could open the
    // file picker.
    B_Anexo->setAutoDefault(false);
    f->addRow(QStringLiteral("Arquivo"), payables::desenho::linha(Corpo, {edtArquivo, B_Anexo}));
    edtDescricao = payables::desenho::edit(Corpo, "edtDescricao");
    edtDescricao->setMaxLength(250);
    f->addRow(QStringLiteral("Descrição"), edtDescricao);
    ui::FieldBinding::lineEdit(edtArquivo, &anexos_, QStringLiteral("NOME_ARQUIVO"));
    ui::FieldBinding::lineEdit(edtDescricao, &anexos_, QStringLiteral("DESCRICAO"));
    payables::desenho::LigaF3(edtArquivo, B_Anexo);
    connect(B_Anexo, &QPushButton::clicked, this, ui::guarded([this] { B_AnexoClick(); }));
    FirstTabField = edtArquivo;
    // The content goes with the row, in the same transaction.
    OnCommit = [this](bool exclusao) {
        // A deletion has no content to write, and an empty path means no file was chosen in this
        // editing, so the stored content stays as it is.
        if (exclusao || arquivoAnexado.isEmpty())
            return;
        payables::GravaConteudoAnexo(Database1(), anexos_.fieldByName(QStringLiteral("ID_TITULO_PAGAR_ANEXOS")).value(),
                                     arquivoAnexado);
        // The path is used once; left in place, the next commit would write the same file to
        // another row.
        arquivoAnexado.clear();
    };
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormShow()
{
    arquivoAnexado.clear();
    edtArquivo->setFocus();
    TF_DetailGrid5::FormShow();
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_AnexoClick()
{
    ui::FileRequest pedido;
    pedido.filter = QStringLiteral("Todos os arquivos|*.*");
    const QString caminho = ui::dialogs().openFile(pedido);
    // A cancelled dialog keeps the earlier choice, both the path and the name in the row.
    if (caminho.isEmpty())
        return;
    arquivoAnexado = caminho;
    edtDescricao->setFocus();
    // The name is about to be written, so a row that is only being viewed goes into edit first; an
    // insert or edit under way is left alone.
    if (anexos_.state() == dataset::State::Browse)
        anexos_.edit();
    // The folder is cut off: C:/docs/nota.pdf is stored as nota.pdf, while arquivoAnexado keeps
    // the whole path for OnCommit.
    anexos_.fieldByName(QStringLiteral("NOME_ARQUIVO")).setValue(QFileInfo(caminho).fileName());
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_NovoClick()
{
    edtArquivo->setFocus();
    TF_DetailGrid5::B_NovoClick();
}

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(QWidget* parent)
    : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"));
    setWindowTitle(QStringLiteral("Titulo Pagar Detalhe Anexos Nota Entrada"));
    resize(640, 320);
    Q_NotaEntradaAnexos = new dataset::Query(&Database1(), this);
    Q_NotaEntradaAnexos->setObjectName(QStringLiteral("Q_NotaEntradaAnexos"));
    Q_NotaEntradaAnexos->setSql(payables::SqlAnexosNotaEntrada());
    auto* modelo = new ui::GridModel(Q_NotaEntradaAnexos, this);
    for (const auto& [campo, titulo, largura] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"ORIGEM", "Origem", 160}, {"DESCRICAO", "Descrição", 240}, {"NOME_ARQUIVO", "Arquivo", 180}}) {
        ui::GridColumn c;
        c.fieldName = QLatin1String(campo);
        c.title = QString::fromUtf8(titulo);
        c.readOnly = true;
        c.width = largura;
        modelo->addColumn(c);
    }
    modelo->setReadOnly(true);
    Grade = new ui::DataGrid(modelo, this);
    Grade->setObjectName(QStringLiteral("cxGridAnexos"));
    Grade->applyWidths();
    (new QVBoxLayout(Corpo))->addWidget(Grade);
    connect(Grade->view(), &QAbstractItemView::clicked, this, ui::guarded([this](const QModelIndex& i) {
                // Column 2 is NOME_ARQUIVO, the third one added above; a change in the column
                // order has to be followed here.
                if (i.column() == 2)
                    AbreLinha(i.row());
            }));
}

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::~TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada() = default;

bool TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::Abre(const QVariant& notaEntrada)
{
    // The list is closed first so that open runs the query again with the new invoice.
    Q_NotaEntradaAnexos->close();
    Q_NotaEntradaAnexos->setParam(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), notaEntrada, db::FieldType::Float);
    Q_NotaEntradaAnexos->open();
    return !Q_NotaEntradaAnexos->isEmpty();
}

void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::AbreLinha(int linha)
{
    // TIPO tells which table ID_ANEXO belongs to: N is the invoice's own attachment, any other
    // value is taken as a payable's.
    const bool daNota = Q_NotaEntradaAnexos->valueAt(linha, QStringLiteral("TIPO")).toString() == QLatin1String("N");
    payables::AbreAnexo(Database1(), daNota ? payables::OrigemAnexo::NotaEntrada : payables::OrigemAnexo::Titulo,
                        Q_NotaEntradaAnexos->valueAt(linha, QStringLiteral("ID_ANEXO")));
}

} // namespace trelm

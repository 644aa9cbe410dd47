#pragma once
// A small browse window and record editor built on the base forms, over a real table, with the
// shared session registered, scripted dialogs and the escaping errors collected.

#include "framework/forms/U_DetailGrid2.h"
#include "framework/forms/U_DetailGrid5.h"
#include "framework/forms/U_EntryGrid5.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FieldBinding.h"
#include "tests/framework_trelm/Database1Fixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace trelm::test {

// The offscreen platform does not activate a window by itself; the focus (and leaving a field)
// needs an active window.
inline void ativa(QWidget& janela)
{
    janela.activateWindow();
    QApplication::setActiveWindow(&janela);
}

inline const QStringList kSqlClientes{QStringLiteral("select id, nome, obs from trelm.teste_forms"),
                                      QStringLiteral("/* Clausula WHERE */"),
                                      QStringLiteral("/* Clausula ORDER BY */"), QStringLiteral("order by id")};

// The record editor of a client: name and notes, and a grid of the same rows (for the
// read-only view); on either generation of the base.
template <class Base>
class TEditorClienteDe : public Base {
public:
    explicit TEditorClienteDe(dataset::Query& tabela)
    {
        this->setObjectName(QStringLiteral("F_EditorCliente"));
        auto* layout = new QVBoxLayout(this->Corpo);
        E_Nome = new QLineEdit(this->Corpo);
        E_Nome->setObjectName(QStringLiteral("E_Nome"));
        M_Obs = new QPlainTextEdit(this->Corpo);
        M_Obs->setObjectName(QStringLiteral("M_Obs"));
        auto* modelo = new ui::GridModel(&tabela, this);
        modelo->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"));
        G_Detalhe = new ui::DataGrid(modelo, this->Corpo);
        layout->addWidget(E_Nome);
        layout->addWidget(M_Obs);
        layout->addWidget(G_Detalhe);
        ui::FieldBinding::lineEdit(E_Nome, &tabela, QStringLiteral("NOME"));
        ui::FieldBinding::memo(M_Obs, &tabela, QStringLiteral("OBS"));
        this->FirstTabField = E_Nome;
    }
    // Types into the name as a user does (the edit writes its field when it is left).
    void digitaNome(const QString& texto)
    {
        ativa(*this);
        E_Nome->setFocus();
        E_Nome->setText(texto);
        emit E_Nome->textEdited(texto);
    }

    QLineEdit* E_Nome;
    QPlainTextEdit* M_Obs;
    ui::DataGrid* G_Detalhe;
};
using TEditorCliente = TEditorClienteDe<TF_DetailGrid5>;

class TBrowseClientes : public TF_EntryGrid5 {
public:
    TBrowseClientes()
    {
        setWindowTitle(QStringLiteral("Clientes"));
        MainTable->setSql(kSqlClientes);
        MainTable->setUpdateTable(QStringLiteral("trelm.teste_forms"), {QStringLiteral("ID")},
                                  {QStringLiteral("ID"), QStringLiteral("NOME"), QStringLiteral("OBS")});
        MainTable->onNewRecord = [](dataset::Query& q) {
            q.fieldByName(QStringLiteral("ID")).setValue(ProximoSequencial("trelm.seq_teste_forms"));
        };
        auto* modelo = new ui::GridModel(MainTable, this);
        modelo->addColumn(QStringLiteral("ID"), QStringLiteral("Código"));
        modelo->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"));
        Grid = new ui::DataGrid(modelo, Corpo);
        LigaCliqueTitulo(Grid);
    }
    // What the derived editor does around the base call (the test sets it).
    std::function<void(TEditorCliente&)> preparaEditor;

    void B_NovoClick() override
    {
        TEditorCliente editor(*MainTable);
        if (preparaEditor)
            preparaEditor(editor);
        editor.NovoRegistro(*MainTable);
    }
    void B_AlteraClick() override
    {
        TEditorCliente editor(*MainTable);
        if (preparaEditor)
            preparaEditor(editor);
        editor.AlteraRegistro(*MainTable);
    }
    void B_ExcluiClick() override
    {
        TEditorCliente editor(*MainTable);
        editor.ExcluiRegistro(*MainTable, true, 0);
    }
};

class FormsTest : public Database1Test {
protected:
    void SetUp() override
    {
        Database1Test::SetUp();
        db().adminExec("create table trelm.teste_forms (id numeric(10) primary key, nome varchar(40), obs text);"
                       "grant select, insert, update, delete on trelm.teste_forms to trelm_user;"
                       "insert into trelm.teste_forms values (1, 'Carlos', null), (2, 'Ana', null), (3, 'Bruno', null);"
                       "create sequence trelm.seq_teste_forms start 100;"
                       "grant usage, select on sequence trelm.seq_teste_forms to trelm_user;");
        anterior_ = ui::setErrorHandler([this](const std::exception_ptr&, const QString& m) { erros << m; });
    }
    void TearDown() override
    {
        ui::setErrorHandler(anterior_);
        Database1Test::TearDown();
    }

    // Sets one of the session's rights ("no_insert", "no_update", "no_delete").
    void direito(const char* nome, const QString& valor)
    {
        db::Params p;
        p.set(QStringLiteral("v"), valor);
        sessao().execute(QStringLiteral("select set_config('trelm__pkg_trelm.%1', :v, false) from dual").arg(QLatin1String(nome)), p);
    }
    std::string nomeNoBanco(int id)
    {
        return admin("select coalesce(nome, '<null>') from trelm.teste_forms where id = " + std::to_string(id));
    }
    int linhasNoBanco() { return std::stoi(admin("select count(*) from trelm.teste_forms")); }

    ScriptedDialogs dialogos;
    QStringList erros;

private:
    ui::ErrorHandler anterior_;
};

} // namespace trelm::test

#pragma once
// The data module: owns Database1, the shared database session (alias "Data_Base"), the
// language dispatcher the windows follow, and the grid texts of the optional translation file.

#include "platform/db/Session.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

namespace trelm {

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* owner = nullptr);
    ~TDataModule_Library() override;

    static constexpr const char* kAlias = "Data_Base";
    static constexpr const char* kArquivoTraducao = "traducaodevexpress.ini";

    db::Session Database1;

    // Runs when Database1 connects by itself (not when it adopts the host's session).
    static void Database1AfterConnect(db::Session& sessao);

    // Loads the grid texts of the translation file in `pasta` (the host program's folder), when
    // the file exists; a missing file is ignored.
    void DataModuleCreate(const QString& pasta);
    bool cxLocalizerAtivo() const { return cxLocalizerAtivo_; }
    int cxLocalizerIdioma() const { return cxLocalizerIdioma_; }
    // Grid text by its resource name in the selected language (index 1 is the file's first
    // section; index 0 is the grids' own built-in texts); `padrao` when absent.
    QString TextoGrade(const QString& nome, const QString& padrao = {}) const;

private:
    bool cxLocalizerAtivo_ = false;
    int cxLocalizerIdioma_ = 0;
    QStringList secoes_;                               // in the file's order
    QMap<QString, QMap<QString, QString>> traducoes_; // section -> name -> text
};

} // namespace trelm

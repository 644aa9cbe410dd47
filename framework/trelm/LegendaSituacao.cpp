/*
 * Turns a document situation code into the caption and colour to display. The database procedure
 * gives both as text, and CorDeNome maps the colour name, or a "$" hexadecimal value, to a QColor.
 * Colour numbers keep red in the lowest byte, so they are taken apart before Qt gets them.
 */
#include "framework/trelm/LegendaSituacao.h"

#include "framework/trelm/Database1.h"
#include "platform/db/Params.h"

#include <QHash>

namespace trelm {

QColor CorDeNome(const QString& nome)
{
    static const QHash<QString, unsigned int> cores = {
        {QStringLiteral("clblack"), 0x000000},  {QStringLiteral("clmaroon"), 0x000080},
        {QStringLiteral("clgreen"), 0x008000},  {QStringLiteral("clolive"), 0x008080},
        {QStringLiteral("clnavy"), 0x800000},   {QStringLiteral("clpurple"), 0x800080},
        {QStringLiteral("clteal"), 0x808000},   {QStringLiteral("clgray"), 0x808080},
        {QStringLiteral("clsilver"), 0xC0C0C0}, {QStringLiteral("clred"), 0x0000FF},
        {QStringLiteral("cllime"), 0x00FF00},   {QStringLiteral("clyellow"), 0x00FFFF},
        {QStringLiteral("clblue"), 0xFF0000},   {QStringLiteral("clfuchsia"), 0xFF00FF},
        {QStringLiteral("claqua"), 0xFFFF00},   {QStringLiteral("clwhite"), 0xFFFFFF},
        {QStringLiteral("clwindowtext"), 0x000000},
    };
    QString n = nome.trimmed().toLower();
    // Stays 0, which is black, when the name is neither in the table nor a "$" value.
    unsigned int bgr = 0;
    if (cores.contains(n))
        bgr = cores.value(n);
    else if (n.startsWith(QLatin1Char('$')))
        bgr = n.mid(1).toUInt(nullptr, 16);
    // Example: "$00FF8000" gives red 0x00, green 0x80 and blue 0xFF.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

LegendaSituacao DescricaoSituacaoTelas(const QString& situacao)
{
    db::Params p;
    // SITUACAO goes in as the code and comes back as the caption, hence the two-way bind.
    p.setInOut("SITUACAO", situacao, db::FieldType::String);
    p.setOut("COR_LABEL", db::FieldType::String);
    Database1().execute(QStringLiteral("BEGIN TRELM_NFE.DESCRICAO_SITUACAO_TELAS(:SITUACAO, :COR_LABEL); END;"), p,
                        QStringLiteral("SP_DESCRICAO_SITUACAO_TELAS"));
    return {p.value("SITUACAO").toString(), CorDeNome(p.value("COR_LABEL").toString())};
}

} // namespace trelm

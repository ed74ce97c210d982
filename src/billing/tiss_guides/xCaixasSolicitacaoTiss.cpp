/*
 * Draws the shared boxes, captions, logos and signature area of the request guides, steps through
 * their item rows and looks up a TISS table code. The drawing helpers add elements to the band and
 * hand back those the caller has to fill in or switch on. The row step keeps no state of its own:
 * the caller owns the index.
 */
#include "billing/tiss_guides/xCaixasSolicitacaoTiss.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/DataPicture.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"

report::Label* CaixaSolicitacaoTiss(report::Band& b, qreal x, qreal y, qreal w, const QString& legenda, const QString& nome)
{
    auto* cap = b.addLabel({x, y, w, 3}, legenda);
    cap->font = report::font(QStringLiteral("Arial"), 5);
    cap->frame.left = cap->frame.top = cap->frame.right = true;
    // The value starts where the 3-high caption ends, so each box is 7 tall in all; rows laid out
    // closer than that would overlap.
    auto* v = b.addLabel({x, y + 3, w, 4}, {});
    v->font = report::font(QStringLiteral("Arial"), 8);
    v->frame.left = v->frame.bottom = v->frame.right = true;
    v->name = nome;
    return v;
}

report::Label* LegendaSolicitacaoTiss(report::Band& b, qreal x, qreal y, qreal w, const QString& texto, int pontos)
{
    auto* l = b.addLabel({x, y, w, 3.5}, texto);
    l->font = report::font(QStringLiteral("Arial"), pontos);
    return l;
}

void LogosSolicitacaoTiss(report::Band& b, TDados& d, qreal xEmpresa, qreal altura)
{
    b.add<report::DataPicture>(QRectF(0, 0, 35, altura), d.Convenio, QStringLiteral("LOGOMARCA"))->name =
        QStringLiteral("QRDBImage1");
    b.add<report::DataPicture>(QRectF(xEmpresa, 0, 35, altura), d.Empresas, QStringLiteral("LOGO"))->name =
        QStringLiteral("QRDBImage2");
}

report::Picture* AssinaturaSolicitacaoTiss(report::Band& b, const QRectF& area)
{
    auto* a = b.add<report::Picture>(area);
    // Disabled at first so that a guide without a signature prints nothing here; whoever loads an
    // image must also enable it.
    a->enabled = false;
    a->stretch = false;
    return a;
}

bool ProximaLinhaSolicitacao(int& atual, int total)
{
    // Starting from -1 with 3 rows, the calls give 0, 1 and 2, then false. On false the index
    // stays on the last row, so it remains valid for reading; with no rows it is never moved.
    if (atual + 1 >= total)
        return false;
    ++atual;
    return true;
}

QString TabelaTissSolicitacao(TDados& d, const QVariant& tabela, const QString& codigoamb)
{
    db::Statement q(*d.conexoes().Fatura, d.conexoes().TransFatura);
    // Only the first row returned is used. A fee table without a matching TISS15 entry yields no
    // row, hence an empty code.
    q.setSql(QStringLiteral("SELECT T.CODIGO FROM SERVICOS S\n"
                            "JOIN TABELAHON H ON H.NUMERO = S.TABELA\n"
                            "JOIN TISS15 T ON T.CODIGO = H.PADRAOTISS\n"
                            "WHERE S.TABELA = :TABELA AND S.A_CODAMB = :CODIGOAMB"));
    q.param(QStringLiteral("TABELA")).setValue(tabela);
    q.param(QStringLiteral("CODIGOAMB")).setValue(codigoamb);
    q.execute();
    if (!q.next())
        return {};
    const QString c = q.value(0).toString();
    q.close();
    return c;
}


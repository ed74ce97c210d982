/*
 * Lays out a landscape A4 envelope and fills its sender block from the company dataset just before
 * printing. The constructor places every label and picture and hooks PreencheRemetente to
 * beforePrint, while the recipient labels are left for the caller to fill. Remetente switches the
 * sender block on or off, and it records that choice for the two small marks in their width, which
 * PreencheRemetente reads later. The access check that precedes an envelope and the mask formatter
 * are free functions here as well.
 */
#include "registry/xEnvelope.h"

#include <QImage>
#include <QPainter>

#include "data/xAcessos.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Units.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Reads one company column as text. A missing data module, a closed or empty dataset and an
// unknown column all give an empty string, so callers can concatenate the result without checks.
QString daEmpresa(const char* coluna)
{
    db::DataSet* e = Dados ? Dados->Empresas : nullptr;
    if (!e || !e->active() || e->isEmpty())
        return {};
    db::Field* f = e->findField(QString::fromLatin1(coluna));
    return f ? f->asString() : QString();
}

// The small marks beside the e-mail and the web address.
QImage marca(QChar letra)
{
    // Drawn in memory on a transparent ground, so no image file is needed: a circle with the
    // letter centred in it.
    QImage img(25, 25, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setPen(Qt::darkBlue);
    p.drawEllipse(1, 1, 22, 22);
    p.drawText(QRect(0, 0, 25, 25), Qt::AlignCenter, QString(letra));
    return img;
}

}  // namespace WS_UNIDADE
}  // namespace

QString FormataMascara(const QString& mascara, const QString& valor)
{
    // Without this test an empty value would print the bare punctuation of the mask.
    if (valor.trimmed().isEmpty())
        return {};
    // Only the part before the first semicolon is the pattern; "99.999-999;0" yields "99.999-999".
    const QString modelo = mascara.section(QLatin1Char(';'), 0, 0);
    QString saida;
    int i = 0;
    for (const QChar c : modelo) {
        // Each digit position takes the next character, whatever it is, and other pattern
        // characters are copied. "40010000" in "99.999-999" becomes "40.010-000", while the short
        // "4001" becomes "40.01 -   ". Characters beyond the last position are dropped.
        if (c == QLatin1Char('9') || c == QLatin1Char('0') || c == QLatin1Char('#'))
            saida += i < valor.size() ? valor.at(i++) : QLatin1Char(' ');
        else
            saida += c;
    }
    return saida;
}

TEnvelope::TEnvelope()
{
    namespace d = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("Envelope");
    page.setPaper(report::Paper::A4);
    page.orientation = report::Orientation::Landscape;
    page.margins = {20, 20, 20, 20};
    // The band height leaves out the 20 above and the 20 below set as margins. Paper and
    // orientation are assigned first because the height is read from the page.
    report::Band* b = addBand(report::BandType::Detail, page.height() - 40);
    // Makes one named label on the band. Positions and widths are given in pixels and converted by
    // px, and the height is fixed at 20 pixels.
    const auto rotulo = [&](const char* nome, qreal x, qreal y, qreal w, const QString& texto = {}, int tamanho = 10,
                            bool negrito = false) {
        auto* l = b->addLabel(QRectF(px(x), px(y), px(w), px(20)), texto);
        l->name = QString::fromLatin1(nome);
        l->font = report::font(QStringLiteral("Arial"), tamanho, negrito ? report::Bold : report::Regular);
        return l;
    };
    // Sender, top left.
    w_logotipo = b->add<report::Picture>(QRectF(0, 0, px(90), px(70)));
    w_logotipo->name = QStringLiteral("w_logotipo");
    w_logotipo->stretch = true;
    w_logotipo->keepRatio = true;
    w_empresa = rotulo("w_empresa", 100, 0, 500, {}, 12, true);
    w_Endereco1 = rotulo("w_Endereco1", 100, 22, 500);
    w_Endereco2 = rotulo("w_Endereco2", 100, 42, 500);
    w_Telefone = rotulo("w_Telefone", 100, 62, 500);
    w_ImagEmail = b->add<report::Picture>(QRectF(px(100), px(84), px(25), px(25)));
    w_ImagEmail->name = QStringLiteral("w_ImagEmail");
    w_ImagEmail->image = d::marca(QLatin1Char('@'));
    w_Email = rotulo("w_Email", 130, 86, 470);
    w_ImagHtml = b->add<report::Picture>(QRectF(px(100), px(112), px(25), px(25)));
    w_ImagHtml->name = QStringLiteral("w_ImagHtml");
    w_ImagHtml->image = d::marca(QLatin1Char('w'));
    w_HTML = rotulo("w_HTML", 130, 114, 470);
    // Recipient, in the middle of the envelope.
    const qreal x = 420, y = 330;
    // Recipient rows are offsets from x and y, so changing those two moves the whole block. The
    // rows start 24 pixels apart; the captions below are 130 wide and their values begin at x +
    // 135, leaving a gap of 5.
    w_Att = rotulo("w_Att", x, y, 560, {}, 12);
    w_Nome = rotulo("w_Nome", x, y + 24, 560, {}, 12, true);
    w_Codigo = rotulo("w_Codigo", x, y + 48, 560, {}, 12);
    w_Endereco3 = rotulo("w_Endereco3", x, y + 72, 560, {}, 12);
    w_Endereco4 = rotulo("w_Endereco4", x, y + 96, 560, {}, 12);
    QRLabel4 = rotulo("QRLabel4", x, y + 124, 130, QStringLiteral("Identidade:"));
    w_rg = rotulo("w_rg", x + 135, y + 124, 300);
    QRLabel5 = rotulo("QRLabel5", x, y + 144, 130, QStringLiteral("Data Nascimento:"));
    w_nasc = rotulo("w_nasc", x + 135, y + 144, 300);
    QRLabel6 = rotulo("QRLabel6", x, y + 164, 130, QStringLiteral("Prontuario:"));
    w_matricula = rotulo("w_matricula", x + 135, y + 164, 300);
    // Filling at print time takes the company row that is current then, not the one current when
    // the envelope was built. It also overwrites sender captions set earlier.
    beforePrint = [this](report::Report&, bool&) { PreencheRemetente(); };
}

void TEnvelope::Remetente(bool ligado)
{
    for (report::Control* c : std::initializer_list<report::Control*>{w_empresa, w_Endereco1, w_Endereco2, w_Email, w_HTML,
                                                                      w_Telefone, w_logotipo})
        c->enabled = ligado;
    for (report::Picture* p : {w_ImagEmail, w_ImagHtml}) {
        // The width doubles as a memory of the switch: PreencheRemetente sets enabled on these two
        // again, and a width of 0 tells it to leave them off.
        p->geometry.setWidth(ligado ? report::px(25) : 0);
        p->enabled = ligado;
    }
}

void TEnvelope::PreencheRemetente()
{
    namespace d = WS_UNIDADE;
    // The separators are fixed text, so they remain even when a company column is empty.
    w_Endereco1->caption = d::daEmpresa("ENDERECO") + QStringLiteral(", ") + d::daEmpresa("BAIRRO") +
                           QStringLiteral(", ") + FormataMascara(QStringLiteral("99.999-999;0"), d::daEmpresa("CEP"));
    w_Endereco2->caption = d::daEmpresa("CIDADE") + QStringLiteral(" / ") + d::daEmpresa("UF");
    w_Telefone->caption = QStringLiteral("Tel:") + FormataMascara(QStringLiteral("(999) 999-9999;0"), d::daEmpresa("TELEFONE")) +
                          QStringLiteral("   Fax:") + FormataMascara(QStringLiteral("(999) 999-9999;0"), d::daEmpresa("FAX"));
    const QString email = d::daEmpresa("EMAIL");
    const QString html = d::daEmpresa("HTML1");
    w_Email->caption = email;
    w_HTML->caption = html;
    w_empresa->caption = d::daEmpresa("RAZAOSOCIAL");
    // A mark is shown only beside a non-empty text, and only if Remetente has not collapsed it to
    // width 0.
    if (w_ImagEmail->geometry.width() > 0)
        w_ImagEmail->enabled = !email.isEmpty();
    if (w_ImagHtml->geometry.width() > 0)
        w_ImagHtml->enabled = !html.isEmpty();
    // Cleared first, so a company without a logo does not print the picture left from an earlier
    // run.
    w_logotipo->image = QImage();
    if (Dados && Dados->Empresas && Dados->Empresas->active() && !Dados->Empresas->isEmpty())
        if (db::Field* f = Dados->Empresas->findField(QStringLiteral("LOGO")))
            w_logotipo->image = QImage::fromData(f->asBytes());
}

bool DireitoAoEnvelope()
{
    // A refusal is reported to the user here, so a caller only has to stop when it gets false.
    if (VerificaAcesso(QStringLiteral("Impressão de Envelope"), 3, 9, 0, QStringLiteral("T")))
        return true;
    ui::Dialogs::information(QStringLiteral("Usuário sem acesso a este programa."));
    return false;
}

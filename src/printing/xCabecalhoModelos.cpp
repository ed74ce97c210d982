/*
 * Supplies shared pieces for the document prints in two steps: the Monta functions create the
 * labels and return pointers to them, and the matching Preenche functions write the current
 * company, user and credit line into those labels. The pointers must come from the Monta call
 * before filling, and filling can be repeated on the same layout. The rights and the stored text
 * conversion stand apart from the layout and can be called alone.
 */
#include "printing/xCabecalhoModelos.h"

#include "core/xRecursoVersao.h"
#include "core/xRotinasTexto.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/SystemData.h"
#include "printing/xValorDoDataSet.h"
#include "platform/report/Units.h"
#include "platform/richtext/PlainText.h"

namespace modelosdoc {

CabecalhoEmpresa MontaCabecalhoEmpresa(report::Band& banda, qreal largura)
{
    using report::px;
    CabecalhoEmpresa c;
    c.logo = banda.add<report::Picture>(QRectF(0, 0, px(90), px(70)));
    c.logo->stretch = true;
    c.logo->keepRatio = true;
    // Takes `y` and the height in layout pixels and converts them here. The text starts at 100,
    // clear of the 90 wide logo, and `largura` has to be larger than 100 to leave it any room.
    const auto linha = [&](qreal y, qreal altura) {
        report::Label* l = banda.addLabel(QRectF(px(100), px(y), px(largura - 100), px(altura)), QString());
        l->font = report::font(QStringLiteral("Arial"), 8);
        return l;
    };
    c.nome = linha(0, 16);
    c.nome->font = report::font(QStringLiteral("Arial"), 11, report::Bold | report::Italic);
    c.endereco = linha(17, 12);
    c.cidade = linha(29, 12);
    c.email = linha(41, 12);
    c.telefone = linha(53, 12);
    c.cnpj = linha(65, 12);
    return c;
}

void PreencheCabecalhoEmpresa(CabecalhoEmpresa& c)
{
    // Without a company the fixed captions such as "CNPJ: " are still printed, because valorDe is
    // called with whatever data set there is, null included.
    db::DataSet* e = Dados ? Dados->Empresas : nullptr;
    const bool tem = e && e->active() && !e->isEmpty();
    const auto campo = [e](const char* nome) { return impresso::valorDe(e, nome); };
    c.nome->caption = campo("RAZAOSOCIAL");
    c.endereco->caption = QStringLiteral("Endereço: ") + campo("ENDERECO");
    c.cidade->caption = QStringLiteral("Cidade..: ") + campo("CIDADE");
    c.email->caption = QStringLiteral("E-mail..: ") + campo("EMAIL");
    c.telefone->caption = QStringLiteral("Telefone: ") + TelefoneImpresso(campo("TELEFONE"));
    c.cnpj->caption = QStringLiteral("CNPJ: ") + CNPJImpresso(campo("CNPJ"));
    // Cleared first so that a refill for a company without a logo does not keep the picture of the
    // previous one.
    c.logo->clear();
    if (db::Field* f = tem ? e->findField(QStringLiteral("LOGO")) : nullptr; f && !f->isNull())
        c.logo->loadFromData(f->asBytes());
}

RodapeModelos MontaRodapeModelos(report::Band& banda, qreal largura, const QString& formulario)
{
    using report::px;
    // The captions and system fields are complete once created; only the user and credit labels
    // are returned, since they are filled later. The form's name starts at 455 and takes the rest
    // of the line, so `largura` must exceed 455.
    RodapeModelos r;
    banda.addLabel(QRectF(0, px(2), px(30), px(12)), QStringLiteral("Data: "));
    banda.add<report::SystemData>(QRectF(px(30), px(2), px(60), px(12)), report::SystemKind::Date);
    banda.addLabel(QRectF(px(95), px(2), px(45), px(12)), QStringLiteral("Horário: "));
    banda.add<report::SystemData>(QRectF(px(140), px(2), px(50), px(12)), report::SystemKind::Time);
    banda.addLabel(QRectF(px(195), px(2), px(40), px(12)), QStringLiteral("Página:"));
    banda.add<report::SystemData>(QRectF(px(235), px(2), px(30), px(12)), report::SystemKind::PageNumber);
    r.usuario = banda.addLabel(QRectF(px(270), px(2), px(180), px(12)), QString());
    banda.addLabel(QRectF(px(455), px(2), px(largura - 455), px(12)), formulario);
    r.credito = banda.addLabel(QRectF(0, px(15), px(largura), px(12)), QString());
    r.credito->font = report::font(QStringLiteral("Arial"), 7);
    return r;
}

void PreencheRodapeModelos(RodapeModelos& r)
{
    db::DataSet* v = Dados ? Dados->Vendedor : nullptr;
    // With no open user row the caption is emptied, which also removes a name left by an earlier
    // fill.
    r.usuario->caption = v && v->active() && !v->isEmpty() ? v->field(QStringLiteral("A_NOME")).asString() : QString();
    r.credito->caption = LinhaCredito();
}

Direitos DireitosDoProgramaAtual()
{
    // The rights start out false, so without the data module nothing is granted.
    Direitos d;
    if (!Dados)
        return d;
    // The master user is settled before the rights row is read, so that row has no effect on them.
    if (agenda::UsuarioMestre(*Dados)) {
        d.incluir = d.alterar = d.excluir = true;
        return d;
    }
    // Only an exact "S" grants a right; an empty or different value refuses it.
    d.incluir = agenda::DireitoDoPrograma(*Dados, QStringLiteral("INCLUIR")) == QLatin1String("S");
    d.alterar = agenda::DireitoDoPrograma(*Dados, QStringLiteral("ALTERAR")) == QLatin1String("S");
    d.excluir = agenda::DireitoDoPrograma(*Dados, QStringLiteral("EXCLUIR")) == QLatin1String("S");
    return d;
}

QString LinhaCredito()
{
    // A missing version resource gives an empty credit line.
    return RecursoVersao::Valor(QStringLiteral("LegalCopyright")).value_or(QString());
}

QString TextoImpresso(const QVariant& valor)
{
    if (valor.isNull())
        return {};
    // Only byte arrays are checked for RTF, by their opening "{\rtf"; other bytes are read as
    // UTF-8. A value that is already a string is returned as it is, even if it holds RTF codes.
    if (valor.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = valor.toByteArray();
        return bytes.startsWith("{\\rtf") ? richtext::plainTextOfRtf(bytes) : QString::fromUtf8(bytes);
    }
    return valor.toString();
}

}  // namespace modelosdoc

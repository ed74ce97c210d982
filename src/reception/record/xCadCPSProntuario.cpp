// The page "Prontuário": the plain-text summary of what was recorded for the attendance;
// and the page "Autoriz./Solic.-F11": the images of the attendance, its patient and its
// internment request in the image bank frame.
#include <QFont>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTabWidget>

#include "core/xRotinasTexto.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/richtext/PlainText.h"
#include "platform/ui/Dialogs.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"

namespace {
namespace WS_UNIDADE {

// What a rich-text control shows of a stored value, without the paragraph end it adds.
QString simples(db::DataSet& d, const char* coluna)
{
    const QVariant v = d.field(QString::fromLatin1(coluna)).value();
    if (v.isNull())
        return {};
    // Stored bytes go to the converter unchanged; a value held as text is encoded as UTF-8 first,
    // since the converter takes bytes.
    const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
    QString t = richtext::plainTextOfRtf(bytes, u"\n");
    // Removes every trailing line break, not just one, so the summary decides its own spacing:
    // "Febre\n\n" becomes "Febre". Breaks inside the text stay.
    while (t.endsWith(u'\n') || t.endsWith(u'\r'))
        t.chop(1);
    return t;
}

QString texto(db::DataSet& d, const char* coluna)
{
    return d.field(QString::fromLatin1(coluna)).asString();
}

QString F(db::DataSet& d, const char* coluna, int largura)
{
    return CompletaDireita(texto(d, coluna), largura);
}

QString data(db::DataSet& d, const char* coluna)
{
    const QVariant v = d.field(QString::fromLatin1(coluna)).value();
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// A request as the summary lists it: its first character as typed, the rest in lower case.
QString pedido(const QString& p)
{
    // "HEMOGRAMA COMPLETO" becomes "Hemograma completo". At most 100 characters are kept, and
    // trimming comes last, so a leading space counts as the first character and " RAIO X" gives
    // "raio x".
    return (p.left(1) + p.mid(1, 99).toLower()).trimmed();
}

// Builds one text with its own line breaks, which the summary adds as a single entry. The CERA
// columns are not printed in number order: 1 and 2 with 5 and 6 form the keratoscopy line, 3 and 4
// with 7 and 8 the pachymetry line, right eye first.
QString oftalmologia(db::DataSet& o)
{
    const QString dois = QStringLiteral("  ");
    return QStringLiteral("Exame Oftalmologico:\nAcuidade visual s/c - (OD) : 20/") + F(o, "ACUIDADEOD", 20) + dois +
           QStringLiteral("(OE): 20/") + F(o, "ACUIDADEOE", 20) + QStringLiteral("\nAcuidade visual c/c - (OD) : 20/") +
           F(o, "ACUIDADEOD1", 20) + dois + QStringLiteral("(OE): 20/") + F(o, "ACUIDADEOE1", 20) +
           QStringLiteral("\nTonometria         -  (OD) :") + F(o, "TONOMETRIAOD", 20) + dois + QStringLiteral("(OE): ") +
           F(o, "TONOMETRIAOE", 20) + QStringLiteral("\nRefração:\nOD: Esfera: ") + F(o, "REFRACAOOD", 10) +
           QStringLiteral(" Cilindro: ") + F(o, "REFRACAOCILOD", 10) + QStringLiteral(" Eixo: ") +
           F(o, "REFRACAOEIXOOD", 10) + QStringLiteral("\nOE: Esfera: ") + F(o, "REFRACAOOE", 10) +
           QStringLiteral(" Cilindro: ") + F(o, "REFRACAOCILOE", 10) + QStringLiteral(" Eixo: ") +
           F(o, "REFRACAOEIXOOE", 10) + QStringLiteral("\nAdd.......: ") + F(o, "ADICIONAL", 10) +
           QStringLiteral("\nCeratoscopia:OD-") + texto(o, "CERA1") + dois + texto(o, "CERA2") + QStringLiteral("  OE-") +
           texto(o, "CERA5") + dois + texto(o, "CERA6") + QStringLiteral("\nPaquimetria.:OD-") + texto(o, "CERA3") + dois +
           texto(o, "CERA4") + QStringLiteral("  OE-") + texto(o, "CERA7") + dois + texto(o, "CERA8") +
           QStringLiteral("\nMicroscopia: ") + simples(o, "MICROSCOPIA") + QStringLiteral("\nFundoscopia: ") +
           simples(o, "FUNDOSCOPIA") + QStringLiteral("\nBiomicroscopia: ") + simples(o, "BIOMICROSCOPIA");
}

// The query is closed before the parameter changes and opened after it, so the rows belong to the
// attendance asked for and not to the previous one.
void abre(db::DataSet& d, int codigocps)
{
    d.close();
    d.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    d.open();
}

}  // namespace WS_UNIDADE
}  // namespace

// Works from the number alone and does not read the form's current attendance. It borrows four
// queries kept in priv, moves them and closes them at the end, so no other code may rely on their
// position across this call. An unknown number gives an empty text.
QString TCad_CPS::TextoProntuario(int codigocps)
{
    namespace u = WS_UNIDADE;
    QStringList l;
    // Nineteen blanks match the width of labels such as "Exame Compl.......:", so continued lines
    // start under the first value.
    const QString recuo(19, u' ');
    db::DataSet& a = *priv->AtendAnterior;
    u::abre(a, codigocps);
    if (!a.isEmpty()) {
        l << QStringLiteral("Data:") + u::data(a, "A_DATAFAT") + QStringLiteral(" CID: ") + u::texto(a, "A_CID") +
                 QStringLiteral(" Atendimento nº ") + u::texto(a, "CODIGOCPS");
        l << QString(45, u'-');
        l << QStringLiteral("Médico............:") + u::texto(a, "MEDICO");
        l << QStringLiteral("Queixas...........:") + u::simples(a, "ATENDIMENTO");
        // The physical exam is left out when empty, unlike complaints, history, diagnosis and
        // treatment, whose labels appear even without text.
        if (const QString exame = u::simples(a, "EXAME"); !exame.isEmpty())
            l << QStringLiteral("Exame Físico......:") + exame;
        db::DataSet& o = *priv->CPSOftalmo;
        u::abre(o, codigocps);
        if (!o.isEmpty()) {
            l << u::oftalmologia(o);
            l << QStringLiteral(" ");
        }
        l << QStringLiteral("Antecedente.......:") + u::simples(a, "ANTECEDENTE");
        db::DataSet& p = *priv->CPS6;
        u::abre(p, codigocps);
        // Holds the line being built. With three requests, the first joins the label; the second
        // pushes that line and starts an indented one; the third does the same, and the push after
        // the loop adds the last. With no request the label stands alone.
        QString exames = QStringLiteral("Exame Compl.......:");
        for (p.first(); !p.eof(); p.next()) {
            if (p.recNo() > 1) {
                l << exames;
                exames = recuo;
            }
            exames += u::pedido(u::texto(p, "PROCEDIMENTO"));
        }
        l << exames;
        l << recuo + u::simples(a, "RESULTADO");
        l << QStringLiteral("Diagnóstico.......:") + u::simples(a, "DIAGNOSTICO");
        l << QStringLiteral("Tratamento........:") + u::simples(a, "TRATAMENTO");
        db::DataSet& n = *priv->NotaCirurgica;
        u::abre(n, codigocps);
        for (n.first(); !n.eof(); n.next()) {
            l << QStringLiteral("BOLETIM CIRURGICO  Data: ") + u::data(n, "DATA") + QStringLiteral(" CPS: ") +
                     u::texto(n, "CODIGOINT");
            l << QString(48, u'=');
            l << QStringLiteral("Cirurgica/Procedimento: ") + u::texto(n, "NOME");
            l << QStringLiteral("Cirurgião.............: ") + u::texto(n, "NOMEMEDICO");
            l << QStringLiteral("Relatório Médico......:") + u::simples(n, "RESUMOMEDICO");
            l << QString(48, u'#');
            // The anaesthesia report is optional: a null field skips both its text and its closing
            // rule.
            if (!n.field(QStringLiteral("RESUMOANEST")).isNull()) {
                l << QStringLiteral("RELATÓRIO ANESTÉSICO..:") + u::simples(n, "RESUMOANEST");
                l << QString(48, u'=');
            }
            l << QString();
        }
    }
    // Also closes the queries that were not opened because the attendance was not found.
    for (db::DataSet* d : {priv->AtendAnterior, priv->CPSOftalmo, priv->CPS6, priv->NotaCirurgica})
        d->close();
    return l.join(u'\n');
}

void TCad_CPS::LoadProntuario()
{
    db::DataSet& cps = *Dados->CPS1;
    // Without a numbered attendance the page keeps the text it already had.
    if (!cps.active() || cps.isEmpty() || cps.field(QStringLiteral("CODIGOCPS")).isNull())
        return;
    priv->w_ObsTotal->setPlainText(TextoProntuario(cps.field(QStringLiteral("CODIGOCPS")).asInteger()));
}

void TCad_CPS::AbreImagensCPS()
{
    db::DataSet& cps = *Dados->CPS1;
    // Images are tied to the attendance by its number, so a record still being inserted is refused
    // and the user is sent back to the first page.
    if (cps.state() != db::State::Browse && cps.state() != db::State::Edit) {
        ui::Dialogs::error(QStringLiteral("Primeiro Grave o Registro para poder Trabalhar com Imagens"));
        PageControl1->setCurrentIndex(0);
        return;
    }
    db::DataSet& imagens = *BancoImagens->Imag;
    imagens.close();
    // The filter line is replaced while the query is closed and before the values are set, because
    // the three parameters are named in that line.
    imagens.sql().setLine(1, QStringLiteral("where tipo = :tipo or tipo = :tipo1 or tipo = :tipo2"));
    // Images are found by a text key made of a prefix and a number: attendance 1234 gives
    // "cps1234", patient 77 "paciente77" and internment request 5 "sola5". Images stored under
    // other keys are not listed.
    imagens.param(QStringLiteral("tipo")).setValue(QStringLiteral("cps") + cps.field(QStringLiteral("CODIGOCPS")).asString());
    imagens.param(QStringLiteral("tipo1")).setValue(QStringLiteral("paciente") +
                                                     cps.field(QStringLiteral("CODIGOPAC")).asString());
    imagens.param(QStringLiteral("tipo2")).setValue(QStringLiteral("sola") +
                                                     cps.field(QStringLiteral("SOLICITAINTER")).asString());
    // Without the image bank installed the frame is an empty stand-in: nothing to list.
    if (!imagens.database())
        return;
    // Every disableControls needs its enableControls, so the failure path restores the controls
    // before passing the exception on; otherwise the frame would stop following the query.
    imagens.disableControls();
    try {
        imagens.open();
    } catch (...) {
        imagens.enableControls();
        throw;
    }
    imagens.enableControls();
}

void TCad_CPS::BancoImagensConfirmarClick()
{
    BancoImagens->GravarImagemClick();
}

void TCad_CPS::BancoImagensScannerClick()
{
    BancoImagens->ScannerClick();
}

/*
 * Prints a single nutrition prescription as a form, not as a list of rows. The constructor builds
 * the page header and a chain of body bands with empty labels, and Carrega fills them from the
 * database just before printing. The prescription record leads to everything else: its attendance
 * gives patient and bed, and its EVOLUCAO gives the linked note. If the record does not exist,
 * Carrega cancels the print. Set indice and w_dataref before the report runs.
 */
#include "inpatient/nursing/prints/xRelPrescNutri.h"

#include <QLocale>

#include "data/xDados.h"
#include "inpatient/nursing/prints/xPacienteImpressoEnf.h"
#include "inpatient/nursing/xRegrasControleEnf.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "inpatient/nursing/xLinhaConsultaEnf.h"
#include "platform/db/Values.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/RichText.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

QString decimalNutri(const QVariant& v, int casas)
{
    // NULL prints as blank, so a measurement not taken is not mistaken for zero. Other values use
    // Brazilian separators: 72.5 with three decimals becomes "72,500", and 1234.5 with two becomes
    // "1.234,50".
    return v.isNull() ? QString() : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(db::values::toDouble(v), 'f', casas);
}

}  // namespace WS_UNIDADE
}  // namespace

TRelPrescNutri::TRelPrescNutri()
{
    using report::px;
    page.setPaper(report::Paper::A4);
    page.orientation = report::Orientation::Landscape;
    page.margins = {10, 10, 10, 10};
    title = QStringLiteral("Prescrição Dietética da Terapia Nutricional");
    const qreal w = page.contentWidth();

    Cabecalho = addBand(report::BandType::PageHeader, px(60));
    Cabecalho->name = QStringLiteral("Cabecalho");
    report::Label* t = Cabecalho->addLabel(QRectF(0, 0, w, px(18)), title);
    t->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    t->alignment = Qt::AlignHCenter;
    Leito = Cabecalho->addLabel(QRectF(0, px(22), w, px(14)), {});
    Leito->name = QStringLiteral("Leito");
    EstadoNutricional = Cabecalho->addLabel(QRectF(0, px(40), w / 2, px(14)), {});
    EstadoNutricional->name = QStringLiteral("EstadoNutricional");
    Idade = Cabecalho->addLabel(QRectF(w / 2, px(40), w / 2, px(14)), {});
    Idade->name = QStringLiteral("Idade");

    // The report sets no row cursor, so the body sits in a title band and its children instead of
    // in a detail band.
    Corpo = addBand(report::BandType::Title, px(60));
    Corpo->name = QStringLiteral("Corpo");
    Texto = Corpo->addLabel(QRectF(0, 0, w, px(14)), {});
    Texto->name = QStringLiteral("Texto");
    Texto->wordWrap = true;
    // The prescription text varies in length; wrapping and stretching let the label grow beyond
    // its initial single line.
    Texto->autoStretch = true;
    // The local evolucao is the band, while the member Evolucao is the rich text inside it; only
    // letter case separates them.
    report::Band* evolucao = Corpo->addChild(px(40));
    evolucao->name = QStringLiteral("Evolucao");
    evolucao->addLabel(QRectF(0, 0, w, px(14)), QStringLiteral("7. Evolução"));
    Evolucao = evolucao->add<report::RichText>(QRectF(0, px(16), w, px(20)));
    Evolucao->name = QStringLiteral("CONTEUDO");
    Evolucao->autoStretch = true;
    // Attached to the note's band, not to Corpo, so the order is prescription, note, then
    // measurements and signature lines.
    report::Band* antropometria = evolucao->addChild(px(120));
    antropometria->name = QStringLiteral("Antropometria");
    report::Label* dados = antropometria->addLabel(QRectF(0, 0, w, px(70)), {});
    // Carrega finds this label again through the band name Antropometria and the control name
    // Dados, so renaming either one here means changing the lookup there.
    dados->name = QStringLiteral("Dados");
    dados->wordWrap = true;
    antropometria->addLabel(QRectF(0, px(100), w / 2, px(14)), QStringLiteral("Nutricionista - EMTN"))->alignment =
        Qt::AlignHCenter;
    antropometria->addLabel(QRectF(w / 2, px(100), w / 2, px(14)), QStringLiteral("Nutrologo - EMTN"))->alignment =
        Qt::AlignHCenter;
    RodapeImpressoEnf(*this, QStringLiteral("RelPrescNutri"));
    // Unlike a plain load, this one receives the print flag, so that Carrega can stop the report.
    beforePrint = [this](report::Report&, bool& imprime) { Carrega(imprime); };
}

TRelPrescNutri::~TRelPrescNutri() = default;

void TRelPrescNutri::Carrega(bool& imprime)
{
    using WS_UNIDADE::decimalNutri;
    db::Database& banco = *Dados->CPS1->database();
    db::Transaction* tr = Dados->CPS1->transaction();
    db::Statement q(banco, tr);
    q.setSql(QStringLiteral("SELECT * FROM NUTRICAO WHERE SEQUENCIA = :INDICE"));
    q.param("INDICE").setValue(indice);
    q.execute();
    // Without a record the report is refused and the method leaves before touching the labels.
    if (!q.next()) {
        imprime = false;
        return;
    }
    // The row is copied into a map so that the statement can be closed while its fields are still
    // used throughout the rest of the method.
    const QVariantMap n = LinhaConsultaEnf(q);
    q.close();
    auto v = [&](const char* c) { return n.value(QString::fromLatin1(c)).toString().trimmed(); };
    // The attendance comes from the prescription itself, so a caller cannot pair a prescription
    // with another patient.
    const int codigocps = n.value(QStringLiteral("CODIGOCPS")).toInt();
    const PacienteImpressoEnf p = LePacienteImpressoEnf(banco, tr, codigocps);

    db::Statement l(banco, tr);
    // Only a stay without an end date counts as the current bed. If several are open, the one with
    // the lowest INTER4NO is used.
    l.setSql(QStringLiteral("SELECT FIRST 1 I.LEITO, A.A_NOME, L.A_NOME FROM INTER4 I\n"
                            "LEFT JOIN LEITOS L ON (L.LEITO = I.LEITO) LEFT JOIN ALAS A ON (A.A_ALA = I.A_ALA)\n"
                            "WHERE I.CODIGOINT = :CODIGOCPS AND I.DATAFIM IS NULL ORDER BY I.INTER4NO"));
    l.param("CODIGOCPS").setValue(codigocps);
    l.execute();
    QString leito;
    // A bed code of 0 or NULL counts as no bed and leaves the field blank. Otherwise ward and bed
    // are joined by a comma, as in "Ala B,12".
    if (l.next() && l.value(0).toInt() != 0)
        leito = l.value(1).toString().trimmed() + QLatin1Char(',') + l.value(2).toString().trimmed();
    l.close();
    Leito->caption = QStringLiteral("Data: ") + w_dataref.toString(QStringLiteral("dd/MM/yyyy")) +
                     QStringLiteral("   Leito: ") + leito + QStringLiteral("   Atendimento: ") + QString::number(codigocps);
    EstadoNutricional->caption = QStringLiteral("Estado Nutricional: ") + EstadoNutricionalImpresso(v("ESTADO_NUTRICIONAL"));
    // The age is counted at the prescription's own DATA, not at today's date or w_dataref, so a
    // later reprint shows the same age.
    Idade->caption = QStringLiteral("Idade: ") + QString::number(p.idade(n.value(QStringLiteral("DATA")).toDate()));

    // The numbered wording is fixed and the record's values are dropped in as stored. An empty
    // field leaves its caption or unit standing alone. Nothing is calculated here: the 75% belongs
    // to the sentence, and the volume printed before it is ASPIRADO itself.
    Texto->caption =
        QStringLiteral("Paciente: ") + p.nome + QStringLiteral("   Convênio: ") + p.convenio + QStringLiteral("\nPrescrição\n1. ") +
        v("REPOUSODIETA") + QStringLiteral("\n2. ") + v("SUPLEMENTOORAL") + QStringLiteral("\n3.") + v("DIETA") +
        QStringLiteral("\nVia de administração: ") + v("VIA") + QStringLiteral("   Volume total: ") + v("VTOTAL") +
        QStringLiteral("ml   Tipo de infusão: ") + v("INFUSAO") + QStringLiteral("   Vazão: ") + v("VAZAO") +
        QStringLiteral("ml\nHorários\nObservações ") + v("OBS") +
        QStringLiteral("\n4. Avaliar resíduo gástrico antes de infundir etapa de dieta:\nSe o volume aspirado >") +
        v("ASPIRADO") +
        QStringLiteral("ml  ( 75% do volume da útima etapa), suspender administração da dieta e manter sonda sob aspiração.") +
        QStringLiteral("\n5. Lavar a sonda com ") + v("ML_AGUA") +
        QStringLiteral("ml de água filtrada e fervida ao final de cada etapa.\n6. Necessidades energéticas: ") + v("VET") +
        QStringLiteral(" VET, ") + v("KCAL") + QStringLiteral(" Kcal, ") + v("GCHO") + QStringLiteral(" g/CHO/dia, ") +
        v("PTN") + QStringLiteral(" g/PTN/dia, ") + v("LIP") + QStringLiteral(" g/LIP/dia, ") + v("FIBRAS") +
        QStringLiteral(" g/Fibras");

    db::Statement e(banco, tr);
    e.setSql(QStringLiteral("SELECT CONTEUDO FROM EVOLUCAOENF WHERE EVOLUCAO = :EVOLUCAO"));
    e.param("EVOLUCAO").setValue(n.value(QStringLiteral("EVOLUCAO")));
    e.execute();
    // When no note is found the control is given empty content, so text from an earlier run does
    // not stay on the page.
    Evolucao->setContent(e.next() ? e.value(0).toString().toUtf8() : QByteArray());
    e.close();

    // The cast is unchecked and relies on the constructor having created Dados as a Label.
    auto* dados = static_cast<report::Label*>(band(QStringLiteral("Antropometria"))->control(QStringLiteral("Dados")));
    // Decimals are chosen field by field: a PESO of 72.5 prints as "72,500", while an IMC of 24.38
    // prints as "24,38".
    auto d = [&](const char* c, int casas) { return decimalNutri(n.value(QString::fromLatin1(c)), casas); };
    dados->caption = QStringLiteral("8:Dados Antroprométricos\nPeso I..: ") + d("PESO", 3) + QStringLiteral("   Alt Est.: ") +
                     d("ALTURA_EST", 3) + QStringLiteral("   KH.......: ") + d("KH", 3) + QStringLiteral("\nP A ......: ") +
                     d("PA", 2) + QStringLiteral("   Alt Atual: ") + d("ALTURA_ATUAL", 2) + QStringLiteral("   IMC......: ") +
                     d("IMC", 2) + QStringLiteral("\nPCT......: ") + d("PCT", 2) + QStringLiteral("   C B.......: ") +
                     d("CB", 2) + QStringLiteral("   P H ......: ") + d("PH", 2);
}

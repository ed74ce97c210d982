/*
 * Keeps one report with two alternative blocks of six labels and refills it for each print. The
 * constructor lays out the fixed captions once and stores pointers to the empty value labels
 * beside them; Prepara writes the texts of both blocks through those pointers and renders. The
 * kept instance still has the band heights of the previous print, so each opener sets both
 * heights, one full and one 0, before it calls Prepara and shows the report.
 */
#include "billing/internacao/xEtiqueta3.h"

#include "printing/xImpressoInternacao.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

using namespace impresso_internacao;

namespace {
// Three rows of labels 127 apart (3 * 127 = 381), in the unscaled units that report::px converts.
constexpr qreal kAlturaBlocoEtiqueta3 = 381;

// Gives each label of a block the same texts, pairing value label k with text k. The shorter list
// ends the loop, so a missing text leaves the previous caption standing.
void preencheEtiqueta3(const QList<QList<report::Label*>>& etiquetas, const QStringList& textos)
{
    for (const QList<report::Label*>& etiqueta : etiquetas)
        for (int k = 0; k < etiqueta.size() && k < textos.size(); ++k)
            etiqueta[k]->caption = textos[k];
}
}  // namespace

TEtiqueta3& TEtiqueta3::Instancia()
{
    return Mantido<TEtiqueta3>();
}

TEtiqueta3::TEtiqueta3()
{
    Impressao.title = QStringLiteral("Etiqueta de Identificação Paciente (modelo 3)");
    Impressao.page.setPaper(report::Paper::A4);
    cbAmbInt = Impressao.addBand(report::BandType::Title, report::px(kAlturaBlocoEtiqueta3));
    cbAmbInt->name = QStringLiteral("cbAmbInt");
    BandInt = Impressao.addBand(report::BandType::Title, 0);
    BandInt->name = QStringLiteral("BandInt");
    // Both bands stay in the report; the one whose height is 0 cancels its own printing here.
    for (report::Band* b : {cbAmbInt, BandInt})
        b->beforePrint = [](report::Band& banda, bool& imprime) { imprime = banda.height > 0; };
    const QString int_[] = {QStringLiteral("Nome:"),       QStringLiteral("Leito:"), QStringLiteral("CPS:"),
                            QStringLiteral("Data:"),       QStringLiteral("Nascimento:"), QStringLiteral("Idade:"),
                            QStringLiteral("Convênio:"),   QStringLiteral("Dr(a):")};
    // The outpatient block's first two lines carry no caption.
    const QString amb[] = {QString(), QString(), QStringLiteral("CPS:"), QStringLiteral("Data:"), QStringLiteral("Hora:"),
                           QStringLiteral("Nascimento:"), QStringLiteral("Idade:")};
    // Two columns by three rows: label 3 starts at x = 370, y = 127. The last row starts at 254
    // and its eight lines of 15 end at 374, inside the 381 of the block.
    for (int i = 0; i < 6; ++i) {
        const qreal x = (i % 2) * 370, y = (i / 2) * 127;
        QList<report::Label*> e;
        for (int k = 0; k < 8; ++k) {
            rotulo(BandInt, x, y + k * 15, 62, int_[k], 8, true);
            e << rotulo(BandInt, x + 64, y + k * 15, 290, QString(), 8);
        }
        valoresInt << e;
        QList<report::Label*> a;
        for (int k = 0; k < 7; ++k) {
            if (!amb[k].isEmpty())
                rotulo(cbAmbInt, x, y + k * 17, 62, amb[k], 8, true);
            // A line without a caption starts at x with width 354; a captioned one starts 64
            // further right with 290, so both end at x + 354.
            a << rotulo(cbAmbInt, amb[k].isEmpty() ? x : x + 64, y + k * 17, amb[k].isEmpty() ? 354 : 290, QString(), 8,
                        k == 0);
        }
        valoresAmb << a;
    }
}

const report::Document& TEtiqueta3::Prepara()
{
    // Both blocks are filled whichever one prints. The pairing is by position, so this list must
    // keep the order of int_ in the constructor.
    preencheEtiqueta3(valoresInt, {dados.nome, dados.leito, dados.codigocps,
                                   dados.internacao.toString(QStringLiteral("dd/MM/yyyy")),
                                   dados.nascimento.toString(QStringLiteral("dd/MM/yyyy")), idade, dados.convenio,
                                   dados.medico});
    db::DataSet& c = *Dados->CPS1;
    db::DataSet& p = *Dados->Paciente;
    const QString nasc = data(p, "NASC");
    // The age needs a real date, while nasc is just its printed text. An empty NASC gives an
    // invalid date and so a blank age.
    const QDate nascimento =
        texto(p, "NASC").isEmpty() ? QDate() : p.field(QStringLiteral("NASC")).asDateTime().date();
    const QString hora =
        texto(c, "A_HORA").isEmpty() ? QString() : c.field(QStringLiteral("A_HORA")).asTime().toString(QStringLiteral("hh:mm"));
    // Same order as amb in the constructor; the company and the patient's name take its two lines
    // without a caption.
    preencheEtiqueta3(valoresAmb, {texto(*Dados->Empresas, "RAZAOSOCIAL"), texto(c, "A_NOME"), texto(c, "CODIGOCPS"),
                                   data(c, "A_DATAFAT"), hora, nasc,
                                   nascimento.isValid() ? QString::number(IdadeAnos(QDate::currentDate(), nascimento))
                                                        : QString()});
    return Impressao.render();
}

void MostraEtiqueta3Ambulatorio()
{
    TEtiqueta3& e = TEtiqueta3::Instancia();
    // Has to precede Prepara, which reads the birth date from Dados->Paciente. Without a patient
    // code the call is skipped.
    const QString pac = texto(*Dados->CPS1, "CODIGOPAC");
    if (!pac.isEmpty())
        Dados->FixaPaciente(pac);
    e.cbAmbInt->height = report::px(kAlturaBlocoEtiqueta3);
    e.BandInt->height = 0;
    e.Prepara();
    MostraImpressaoInternacao(e.Impressao);
}

void MostraEtiqueta3Internado(const DadosEtiquetaInternado& dados, const QString& idade)
{
    TEtiqueta3& e = TEtiqueta3::Instancia();
    // The texts must be in place before Prepara copies them into the labels.
    e.dados = dados;
    e.idade = idade;
    e.cbAmbInt->height = 0;
    e.BandInt->height = report::px(kAlturaBlocoEtiqueta3);
    e.Prepara();
    MostraImpressaoInternacao(e.Impressao);
}

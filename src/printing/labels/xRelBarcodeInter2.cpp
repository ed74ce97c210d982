/*
 * Lays out and fills a 100 x 40 mm inpatient label without bars. The constructor fixes the
 * captions and keeps the value labels; Prepara fills them from the attendance and patient rows
 * that are current in the shared datasets, then renders. The ward is the one value handed in by
 * the caller.
 */
#include "printing/labels/xRelBarcodeInter2.h"

#include "data/xDados.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "printing/labels/xFormaEtiqueta.h"

TRelBarcodeInter2::TRelBarcodeInter2()
{
    title = QStringLiteral("Impressão de Etiquetas Inter");
    page.setCustomSize(100, 40);
    etiqueta::margens(page, 0, 0, 0, 0);
    report::Band& b = *addBand(report::BandType::Title, 39);
    const QString courier = QStringLiteral("Courier New");
    // Plain 8-point lines; the patient's name is made apart from this helper because it is larger
    // and bold.
    const auto r = [&](qreal x, qreal y, qreal w, const char* texto, const char* nome = nullptr) {
        return etiqueta::rotulo(b, QRectF(x, y, w, 3.6), QString::fromUtf8(texto), courier, 8, false, nome);
    };
    Nome = etiqueta::rotulo(b, QRectF(2, 2, 96, 4), QString(), courier, 9, true, "Nome");
    r(2, 7, 10, "Reg:");
    Registro = r(12, 7, 30, "", "Registro");
    r(45, 7, 14, "Atend:");
    Atendimento = r(59, 7, 30, "", "Atendimento");
    r(2, 11, 10, "Ala:");
    Ala = r(12, 11, 86, "", "Ala");
    r(2, 15, 20, "Admissão:");
    Admissao = r(22, 15, 24, "", "Admissao");
    r(47, 15, 11, "Hora:");
    Hora = r(58, 15, 13, "", "Hora");
    r(72, 15, 12, "Sexo:");
    Sexo = r(84, 15, 10, "", "Sexo");
    r(2, 19, 11, "Nasc:");
    Nascimento = r(13, 19, 24, "", "Nascimento");
    r(40, 19, 13, "Idade:");
    Idade = r(53, 19, 12, "", "Idade");
    r(2, 23, 15, "Médico:");
    Medico = r(17, 23, 82, "", "Medico");
}

// The name, sex and birth date come from the shared patient, which isn't positioned here: the
// caller must first put it on the attendance's patient, or the label would mix two people.
const report::Document& TRelBarcodeInter2::Prepara(TDados& dados, const QString& ala)
{
    using namespace etiqueta;
    db::DataSet* c = dados.CPS1;
    db::DataSet* p = dados.Paciente;
    Nome->caption = texto(p, "A_NOME");
    Registro->caption = texto(c, "CODIGOPAC");
    Atendimento->caption = texto(c, "CODIGOCPS");
    Ala->caption = ala;
    Admissao->caption = data(c, "A_DATAFAT");
    Hora->caption = hora(c, "A_HORA");
    Sexo->caption = texto(p, "SEXO");
    Nascimento->caption = data(p, "NASC");
    Idade->caption = QString::number(anos(dataDe(p, "NASC")));
    const Profissional m = profissional(dados, texto(c, "MEDRESP").toInt());
    // With 12345, BA and a name this reads "NAME - CRM:12345/BA"; the name is trimmed so that
    // padding doesn't push the council away.
    Medico->caption = m.achado ? m.nome.trimmed() + QStringLiteral(" - CRM:") + m.cremeb + QStringLiteral("/") + m.uf
                               : QString();
    return render();
}

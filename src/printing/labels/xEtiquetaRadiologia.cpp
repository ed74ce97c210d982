/*
 * Builds two one-band identification labels that differ in their fields and layout but work alike.
 * Each constructor places fixed captions and empty named labels, keeping pointers to the latter.
 * Prepara then overwrites every kept label from the shared datasets and the date text it is given,
 * and returns the rendered document, so one form can be prepared repeatedly.
 */
#include "printing/labels/xEtiquetaRadiologia.h"

#include "data/xDados.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "printing/labels/xFormaEtiqueta.h"

namespace {
const QString kArialRadiologia = QStringLiteral("Arial");
}

TEtiqueta1::TEtiqueta1()
{
    title = QStringLiteral("Etiqueta de Identificação Radiologia");
    page.setPaper(report::Paper::A4);
    etiqueta::margens(page, 12.7, 12.7, 7.62, 12.7);
    report::Band& b = *addBand(report::BandType::Title, 40);
    // Rows are 4 high and 4.5 apart, the last ending at 22 in the 40-high band. Calls without nome
    // make fixed captions, whose pointers are not kept.
    const auto r = [&](qreal x, qreal y, qreal w, const char* texto, bool negrito = false, const char* nome = nullptr) {
        return etiqueta::rotulo(b, QRectF(x, y, w, 4), QString::fromUtf8(texto), kArialRadiologia, 8, negrito, nome);
    };
    Empresa = r(0, 0, 95, "", true, "Empresa");
    Nome = r(0, 4.5, 95, "", false, "Nome");
    r(0, 9, 9, "CPS:");
    CPS = r(9, 9, 22, "", false, "CPS");
    r(32, 9, 9, "Data:");
    W_daTA = r(41, 9, 20, "", false, "W_daTA");
    r(62, 9, 9, "Hora:");
    Hora = r(71, 9, 15, "", false, "Hora");
    r(0, 13.5, 18, "Nascimento:");
    Nascimento = r(18, 13.5, 20, "", false, "Nascimento");
    r(40, 13.5, 10, "Idade:");
    Idade = r(50, 13.5, 20, "", false, "Idade");
    r(0, 18, 15, "Convenio:");
    Convenio = r(15, 18, 80, "", false, "Convenio");
}

const report::Document& TEtiqueta1::Prepara(TDados& dados, const QString& data)
{
    using namespace etiqueta;
    Empresa->caption = texto(dados.Empresas, "RAZAOSOCIAL");
    Nome->caption = texto(dados.CPS1, "A_NOME");
    CPS->caption = texto(dados.CPS1, "CODIGOCPS");
    // Printed exactly as received, with no parsing or reformatting.
    W_daTA->caption = data;
    Hora->caption = hora(dados.CPS1, "A_HORA");
    // The qualifier is required: the parameter named data hides the function of that name, and an
    // unqualified call would not compile.
    Nascimento->caption = etiqueta::data(dados.CPS1, "NASC");
    // The age uses the birth date in Paciente, while the date printed above comes from CPS1, so
    // the two match only while both datasets hold the same birth date.
    Idade->caption = QString::number(anos(dataDe(dados.Paciente, "NASC")));
    Convenio->caption = texto(dados.Convenio, "A_NOME");
    return render();
}

TEtiqueta9::TEtiqueta9()
{
    title = QStringLiteral("Etiqueta de Identificação Radiologia");
    page.setPaper(report::Paper::A4);
    etiqueta::margens(page, 12.7, 12.7, 12.7, 12.7);
    // The last row starts at 15 and is 4.5 high, so the content ends at 19.5 of the 30 available.
    report::Band& b = *addBand(report::BandType::Title, 30);
    const auto r = [&](qreal x, qreal y, qreal w, const char* texto, const char* nome = nullptr) {
        return etiqueta::rotulo(b, QRectF(x, y, w, 4.5), QString::fromUtf8(texto), kArialRadiologia, 9, false, nome);
    };
    CPS = r(0, 0, 30, "", "CPS");
    w_data = r(32, 0, 30, "", "w_data");
    Nome = r(0, 5, 95, "", "Nome");
    Convenio = r(0, 10, 95, "", "Convenio");
    Apelido = r(0, 15, 50, "", "Apelido");
    r(52, 15, 11, "Nasc.");
    Nascimento = r(63, 15, 25, "", "Nascimento");
}

const report::Document& TEtiqueta9::Prepara(TDados& dados, const QString& data)
{
    using namespace etiqueta;
    CPS->caption = texto(dados.CPS1, "CODIGOCPS");
    w_data->caption = data;
    Nome->caption = texto(dados.CPS1, "A_NOME");
    Convenio->caption = texto(dados.Convenio, "A_NOME");
    Apelido->caption = texto(dados.Empresas, "APELIDO");
    // Qualified for the same reason as in TEtiqueta1: the date parameter hides the function.
    Nascimento->caption = etiqueta::data(dados.CPS1, "NASC");
    return render();
}

/*
 * Prints a letter-size report with one block of labels for each patient row. The constructor
 * builds the layout once: a detail band with fixed captions and empty labels whose pointers are
 * kept as members. Before the band prints, its hook calls preencheLinha, which overwrites those
 * labels from the current row, so the same controls serve the whole run.
 */
#include "printing/labels/xEtiquetaPac2.h"

#include "data/xDados.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "printing/labels/xFormaEtiqueta.h"

TEtiquetaPac2::TEtiquetaPac2(TDados& dados) : dados_(dados)
{
    title = QStringLiteral("Impressão de Etiquetas AMB");
    page.setPaper(report::Paper::Letter);
    etiqueta::margens(page, 5, 10, 10, 10);
    setDataSet(dados.Paciente);
    // The lowest row starts at 21 and is 5 high, so it ends at 26 and the 32-high band leaves a
    // gap of 6 before the next block.
    report::Band& b = *addBand(report::BandType::Detail, 32);
    b.beforePrint = [this](report::Band&, bool&) { preencheLinha(); };
    const QString arial = QStringLiteral("Arial");
    const auto r = [&](qreal x, qreal y, qreal w, const char* texto, const char* nome = nullptr) {
        return etiqueta::rotulo(b, QRectF(x, y, w, 5), QString::fromUtf8(texto), arial, 10, false, nome);
    };
    Codigo = etiqueta::rotulo(b, QRectF(0, 0, 30, 5.5), QString(), arial, 12, true, "Codigo");
    Nome = etiqueta::rotulo(b, QRectF(32, 0.5, 150, 5), QString(), arial, 10, true, "Nome");
    Endereco = r(0, 6, 190, "", "Endereco");
    r(0, 11, 13, "Nasc.:");
    Nascimento = r(13, 11, 30, "", "Nascimento");
    r(50, 11, 9, "RG:");
    RG = r(59, 11, 50, "", "RG");
    r(0, 16, 20, "Convênio:");
    Convenio = r(20, 16, 120, "", "Convenio");
    r(0, 21, 10, "Tel:");
    Telefone = r(10, 21, 45, "", "Telefone");
    r(60, 21, 22, "Matrícula:");
    Matricula = r(82, 21, 60, "", "Matricula");
}

QString TEtiquetaPac2::LinhaEndereco(const QString& endereco, const QString& cidade, const QString& uf, const QString& cep)
{
    // The comma and the slash are written even when the parts beside them are empty; "Rua A",
    // "Santos", "SP" and no cep give "Rua A, Santos/SP".
    QString s = endereco + QStringLiteral(", ") + cidade + QStringLiteral("/") + uf;
    if (!cep.isEmpty())
        s += QStringLiteral(" - ") + cep;
    return s;
}

void TEtiquetaPac2::preencheLinha()
{
    using etiqueta::texto;
    db::DataSet* p = dados_.Paciente;
    Codigo->caption = texto(p, "CODIGOPAC");
    Nome->caption = texto(p, "A_NOME");
    Endereco->caption = LinhaEndereco(texto(p, "ENDERECO"), texto(p, "CIDADE"), texto(p, "UF"), texto(p, "CEP"));
    Nascimento->caption = etiqueta::data(p, "NASC");
    RG->caption = texto(p, "IDENTIDADE");
    // The plan name comes from its own dataset, at the row it stands on when the band fires, while
    // the other captions read Paciente.
    Convenio->caption = texto(dados_.Convenio, "A_NOME");
    Telefone->caption = texto(p, "TELEFONE");
    Matricula->caption = texto(p, "MATRICULA");
}

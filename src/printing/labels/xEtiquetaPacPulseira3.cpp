/*
 * Prints a wristband whose fields can be shifted as a block by two installation parameters. The
 * constructor only creates the controls, all at the origin, with their sizes and fonts. Prepara
 * reads the offsets, moves each control to its table position plus the offsets, fills the texts
 * from the shared datasets and renders, so a control has no useful position before Prepara runs.
 */
#include "printing/labels/xEtiquetaPacPulseira3.h"

#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "printing/labels/xFormaEtiqueta.h"

namespace {

// Each field's place in design units, before the installation's offsets.
struct LugarPulseira3 {
    report::Control* controle;
    qreal esquerda, topo;
};

// Gives an offset in whole design units. Blank means 0 and " -5 " gives -5, while "1.5" throws,
// since toInt accepts whole numbers only.
int deslocamentoPulseira3(const char* nome)
{
    const QString v = etiqueta::parametro(nome).trimmed();
    if (v.isEmpty())
        return 0;
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok)
        throw db::DataError(QStringLiteral("'%1' não é um valor inteiro válido").arg(v));
    return n;
}

}  // namespace

TEtiquetaPacPulseira3::TEtiquetaPacPulseira3()
{
    using report::px;
    title = QStringLiteral("Pulseira");
    page.setCustomSize(25, 279);
    page.orientation = report::Orientation::Landscape;
    etiqueta::margens(page, 0, 0, 1, 1);
    // With no vertical offset the lowest row, Responsavel, ends at 80 + 14 = 94, exactly the
    // height of the band.
    report::Band& b = *addBand(report::BandType::Title, px(94));
    const auto r = [&](qreal w, const char* nome, qreal pts = 8) {
        return etiqueta::rotulo(b, QRectF(0, 0, px(w), px(14)), QString(), QStringLiteral("Courier New"), pts, true, nome);
    };
    CodigoBarras = b.add<report::Barcode>(QRectF(0, 0, px(130), px(44)), report::Symbology::Code128A);
    CodigoBarras->name = QStringLiteral("CodigoBarras");
    Apelido = r(190, "Apelido", 12);
    Atendimento = r(100, "Atendimento");
    Nome = r(340, "Nome", 10);
    Registro = r(140, "Registro");
    Nascimento = r(140, "Nascimento");
    Convenio = r(300, "Convenio");
    Mae = r(400, "Mae");
    Responsavel = r(400, "Responsavel");
    Admissao = r(200, "Admissao");
    Idade = r(140, "Idade");
    CPF = r(140, "CPF");
}

const report::Document& TEtiquetaPacPulseira3::Prepara(TDados& dados)
{
    using namespace etiqueta;
    using report::px;
    // Both offsets are read before any control is touched, so a bad value throws with the
    // positions and texts of the previous print still intact.
    const int dx = deslocamentoPulseira3("MargemrigthK");
    const int dy = deslocamentoPulseira3("MargemtopK");
    const LugarPulseira3 lugares[] = {
        {CodigoBarras, 46, 24}, {Apelido, 1, 3},      {Atendimento, 88, 78}, {Nome, 199, 10},
        {Registro, 199, 25},    {Nascimento, 199, 39}, {Convenio, 199, 55},   {Mae, 199, 67},
        {Responsavel, 199, 80}, {Admissao, 343, 25},  {Idade, 343, 39},      {CPF, 343, 55},
    };
    // Positions start from the fixed table, not from where the controls stand, so offsets don't
    // add up over repeated prints. With dx 3 and dy -2, Registro goes from (199, 25) to (202, 23)
    // before px converts it.
    for (const LugarPulseira3& l : lugares)
        l.controle->geometry.moveTopLeft(QPointF(px(l.esquerda + dx), px(l.topo + dy)));
    db::DataSet* c = dados.CPS1;
    db::DataSet* p = dados.Paciente;
    CodigoBarras->text = texto(c, "CODIGOCPS");
    Apelido->caption = texto(dados.Empresas, "APELIDO");
    Atendimento->caption = texto(c, "CODIGOCPS");
    Nome->caption = texto(p, "A_NOME");
    Registro->caption = QStringLiteral("REGISTRO:") + texto(p, "CODIGOPAC");
    Nascimento->caption = QStringLiteral("DT. NASC:") + data(p, "NASC");
    // The cut to 25 characters applies to the plan name alone; the caption in front of it is not
    // counted.
    Convenio->caption = QStringLiteral("CONVÊNIO: ") + texto(dados.Convenio, "A_NOME").left(25);
    // The age is worked out from the birth date and the attendance's A_DATAFAT, not from the birth
    // date alone.
    Idade->caption = QStringLiteral("IDADE:") + QString::number(anos(dataDe(p, "NASC"), dataDe(c, "A_DATAFAT")));
    Admissao->caption = QStringLiteral("DT. ADM. : ") + data(c, "A_DATAFAT") + QStringLiteral("-") + hora(c, "A_HORA");
    Mae->caption = QStringLiteral("MÃE: ") + texto(p, "MAE");
    Responsavel->caption = QStringLiteral("RESPONSÁVEL: ") + texto(p, "SEGURADO");
    CPF->caption.clear();
    return render();
}

/*
 * Creates and fills the blocks that prescription prints have in common: company heading,
 * professional's stamp, patient data and page footer. Creation and filling are separate steps,
 * joined by small structures of label pointers that the layout keeps. The filling functions read
 * the current rows of the shared datasets, and the patient one also moves them. The two fitting
 * functions measure text, so they must run after the captions and fonts are set.
 */
#include "printing/prescriptions/xCabecalhoEmpresa.h"

#include <QDate>
#include <algorithm>

#include "printing/prescriptions/xDadosReceita.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Report.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/SystemData.h"
#include "platform/report/TextMeasure.h"

namespace impresso {

RotulosEmpresa criaRotulosEmpresa(report::Band& banda, const QRectF& area, qreal tamanhoRazao)
{
    const qreal x = area.x(), y = area.y(), w = area.width();
    RotulosEmpresa r{};
    r.razao = banda.addLabel({x, y, w, 6}, {});
    r.razao->font = report::font(QStringLiteral("Arial"), tamanhoRazao, report::Bold);
    // The array's order is the printed order. With y at 2 the name takes 2 to 8 mm and the five
    // lines start at 8, 12, 16, 20 and 24, so the block is 26 mm high in all, whatever the height
    // of the area.
    report::Label** linhas[] = {&r.cnpj, &r.endereco, &r.cidade, &r.telefone, &r.email};
    qreal topo = y + 6;
    for (report::Label** l : linhas) {
        *l = banda.addLabel({x, topo, w, 4}, {});
        topo += 4;
    }
    return r;
}

void preencheRotulosEmpresa(const RotulosEmpresa& rotulos, const LinhasEmpresa& linhas)
{
    rotulos.razao->caption = linhas.razao;
    rotulos.cnpj->caption = linhas.cnpj;
    rotulos.endereco->caption = linhas.endereco;
    rotulos.cidade->caption = linhas.cidade;
    rotulos.telefone->caption = linhas.telefone;
    rotulos.email->caption = linhas.email;
}

void preencheEmpresaELogo(TDados& dados, const RotulosEmpresa& rotulos, report::Picture* logo)
{
    db::DataSet& emp = *dados.Empresas;
    // Opened before linhasEmpresa, which reads the fields without checking that the dataset is
    // open.
    if (!emp.active())
        emp.open();
    preencheRotulosEmpresa(rotulos, linhasEmpresa(dados));
    // Clearing first keeps a previous company's logo from staying when this one has none.
    logo->clear();
    if (db::Field* f = emp.findField(QStringLiteral("LOGO")); f && !f->isNull())
        logo->loadFromData(f->asBytes());
}

report::Label* rotuloArial(report::Band& banda, const QRectF& area, const QString& texto, qreal pontos, int estilo)
{
    report::Label* l = banda.addLabel(area, texto);
    l->font = report::font(QStringLiteral("Arial"), pontos, estilo);
    return l;
}

report::Label* campoRotulado(report::Band& banda, qreal x, qreal y, qreal largura, qreal larguraValor,
                             const QString& rotulo)
{
    // An empty caption creates no label but still reserves its width, so the values stay aligned
    // in a column.
    if (!rotulo.isEmpty())
        rotuloArial(banda, QRectF(x, y, largura, 4), rotulo, 8, report::Bold);
    return rotuloArial(banda, QRectF(x + largura, y, larguraValor, 4), QString());
}

// Each pair takes 13 + 20 = 33 mm, so a smaller passo makes them overlap. From x = 5 with passo 40
// they start at 5, 45 and 85, and 125 is returned.
qreal rodapeDataHoraPagina(report::Band& rodape, qreal x, qreal passo)
{
    for (auto [rotulo, tipo] : {std::pair{"Data: ", report::SystemKind::Date}, std::pair{"Horário: ", report::SystemKind::Time},
                                std::pair{"Página:", report::SystemKind::PageNumber}}) {
        rotuloArial(rodape, QRectF(x, 0.5, 13, 3.5), QString::fromUtf8(rotulo), 7);
        rodape.add<report::SystemData>(QRectF(x + 13, 0.5, 20, 3.5), tipo)->font = report::font(QStringLiteral("Arial"), 7);
        x += passo;
    }
    return x;
}

void preencheCarimboItens(TDados& dados, report::Label* medico, report::Label* conselho)
{
    const Prescritor p = buscaPrescritor(dados, medicoDoCarimbo(dados), convenioPedeApelido(dados));
    medico->caption = p.nome;
    conselho->caption = linhaConselho(p.tipoConselho, QStringLiteral(" - "), p.conselho, QStringLiteral(" / "),
                                      p.ufConselho);
}

void preencheRotulosPaciente(TDados& dados, const RotulosPaciente& rotulos)
{
    db::DataSet& cps1 = *dados.CPS1;
    // The shared patient has to be moved before its fields are read below, and it stays there for
    // the code that follows. The plan is moved only if its dataset is open.
    dados.FixaPaciente(cps1.field(QStringLiteral("CODIGOPAC")).asString());
    if (dados.Convenio && dados.Convenio->active())
        dados.Convenio->locate(QStringLiteral("CONVENIO"), cps1.field(QStringLiteral("CONVENIO")).asInteger());
    db::DataSet& pac = *dados.Paciente;
    const QDate nasc = pac.field(QStringLiteral("NASC")).asDate();
    rotulos.nome->caption = pac.field(QStringLiteral("A_NOME")).asString();
    rotulos.nascimento->caption = nasc.isValid() ? nasc.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    // The age is counted at the attendance's date, so a later reprint shows the same number.
    rotulos.idade->caption =
        nasc.isValid() ? QString::number(IdadeAnos(cps1.field(QStringLiteral("A_DATAFAT")).asDate(), nasc)) : QString();
    rotulos.atendimento->caption = QStringLiteral("Atendimento: ") + cps1.field(QStringLiteral("CODIGOCPS")).asString();
}

void encaixaNaLinha(report::Label& rotulo, const report::Label& anterior, qreal x, qreal direita)
{
    report::TextMeasure& m = report::TextMeasure::instance();
    // Millimetres are kept between the two texts: with the previous one ending at 112, this label
    // can't start before 115.
    const qreal aposAnterior = anterior.geometry.left() + m.width(anterior.font, anterior.caption) + 3;
    const qreal precisa = m.width(rotulo.font, rotulo.caption) + 1;
    // With x = 120, direita = 190 and 80 needed, the start moves left to 110; if the previous text
    // only allows 115, that wins and the remaining 75 mm wrap. The width never falls below 10.
    const qreal inicio = std::max(aposAnterior, std::min(x, direita - precisa));
    rotulo.geometry = QRectF(inicio, rotulo.geometry.top(), std::max<qreal>(10, direita - inicio),
                             rotulo.geometry.height());
    rotulo.wordWrap = true;
    rotulo.autoStretch = true;
}

void quebraLinhasItem(report::Label& primeira, report::Label& segunda, qreal largura, qreal topoSegunda)
{
    for (report::Label* l : {&primeira, &segunda}) {
        l->geometry.setWidth(std::max<qreal>(10, largura));
        l->wordWrap = true;
        l->autoStretch = true;
    }
    report::TextMeasure& m = report::TextMeasure::instance();
    // Measured after the width was set above, since the number of lines depends on it. A first
    // label at 10 with three lines of 4 mm pushes the second to 22, even if topoSegunda is 14.
    const qreal altura = m.lines(primeira.font, primeira.caption, primeira.geometry.width(), true).size() *
                         m.lineHeight(primeira.font);
    segunda.geometry.moveTop(std::max(topoSegunda, primeira.geometry.top() + altura));
}

void numeraPaginas(report::Band& rodape, report::Label* rotulo)
{
    // The page number is known only while printing, hence the callback. It holds the label's
    // pointer, so the label must live as long as the band, and it replaces a beforePrint set
    // earlier.
    rodape.beforePrint = [rotulo](report::Band& b, bool&) {
        rotulo->caption = QStringLiteral("Página: ") + QString::number(b.report().pageNumber());
    };
}

}  // namespace impresso

/*
 * Prints three reports about a surgery: the surgical bulletin, the anaesthetic report and a boxed
 * surgery form that can also go out for handwriting. A common base loads the surgery notes, fills
 * the heading and footer, and ties a row cursor to atual_; its detail band calls the PreencheNota
 * of the concrete report for each note. Each constructor adds its own fields to that band, and
 * PreencheNota later fills them by the same names. One instance of each report is kept between
 * prints, so the entry functions set its inputs anew and then call Carrega, whose result decides
 * whether anything goes out.
 */
#include "printing/sheets/xFicha_RelatorioMedico.h"

#include <memory>
#include <tuple>

#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "printing/xCursorLinhas.h"
#include "printing/sheets/xDadosCirurgia.h"
#include "printing/sheets/xGradeFicha.h"
#include "printing/sheets/xImprimeFichaAtendimento.h"
#include "platform/report/Band.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/report/RichText.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// A null moment prints as nothing; toString of an invalid one is empty as well.
QString momento(const QVariant& v, const QString& formato)
{
    return v.isNull() ? QString() : v.toDateTime().toString(formato);
}

// Gives the raw bytes of a text column, encoding string values as UTF-8. Null becomes an empty
// array, which poeTexto understands as no text.
QByteArray conteudo(const QVariantMap& n, const char* coluna)
{
    const QVariant v = n.value(QString::fromLatin1(coluna));
    if (v.isNull())
        return {};
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
}

// The control is reused from note to note, so empty content must be written as well, to remove the
// previous note's text.
void poeTexto(report::RichText* t, const QByteArray& c)
{
    if (c.isEmpty())
        t->setPlainText(QString());
    else
        t->setContent(c);
}

// Adds a child band with a bold heading and a text that grows from 18 units. The caption doubles
// as the band's name, and only the text control is returned, since that is what PreencheNota
// fills.
report::RichText* secao(report::Band* pai, qreal w, const QString& legenda)
{
    using report::px;
    report::Band* b = pai->addChild(px(40));
    b->name = legenda;
    TextoFicha(b, 0, 0, w, legenda, 9, report::Bold);
    auto* t = b->add<report::RichText>(QRectF(0, px(18), px(w), px(18)));
    t->autoStretch = true;
    t->font = report::font(QStringLiteral("Arial"), 9);
    return t;
}

// Null, zero, negative and non-numeric codes all count as nobody: they return an empty record
// without a lookup.
ProfissionalFicha medicoDaNota(const QVariantMap& n, const char* coluna)
{
    const QVariant v = n.value(QString::fromLatin1(coluna));
    return v.isNull() || v.toInt() <= 0 ? ProfissionalFicha{} : LeProfissionalFicha(v);
}

// A conselho of 1234 with uf BA gives "CRM: 1234 / BA". Someone not found gives an empty string,
// so no bare prefix is printed.
QString crm(const ProfissionalFicha& p)
{
    return p.encontrado ? QStringLiteral("CRM: ") + p.conselho + QStringLiteral(" / ") + p.uf : QString();
}

// The name chooses which of the professional's stored images is read, the initials or the full
// signature. Without an image database or a positive code the result is a null image.
QImage imagemDoMedico(const QVariant& medico, const QString& nome)
{
    if (!SGBD || !SGBD->Imagens || medico.isNull() || medico.toInt() <= 0)
        return {};
    return ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, medico.toInt(), nome);
}

}  // namespace WS_UNIDADE
}  // namespace

// Runs before the derived constructors, which therefore find the heading, detail band and footer
// ready to be extended.
TRelatorioCirurgia::TRelatorioCirurgia(const QString& titulo, const QString& identificador)
{
    using report::px;
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    previewMinimizeButton = false;
    cabecalho = CriaCabecalhoFicha(*this, titulo, false);
    detalhe = addBand(report::BandType::Detail, px(100));
    detalhe->name = QStringLiteral("Detalhe");
    // Each surgery note starts on a page of its own; TRelCirurgiaPe turns this off for its form.
    detalhe->forceNewPage = true;
    // PreencheNota is reached at print time, when the object is complete, so the call goes to the
    // concrete report. A row index past the end suppresses the band.
    detalhe->beforePrint = [this](report::Band&, bool& imprime) {
        imprime = atual_ < notas_.size();
        if (imprime)
            PreencheNota(notas_.at(atual_));
    };
    rodape = CriaRodapeFicha(*this, identificador);
    rodape.legendaAtendente->caption = QStringLiteral("Digitador:");
}

// Reads from the note at atual_ and formats it with ValorFicha. During PreencheNota this is the
// same note that arrives as the argument: the argument serves for raw values, this for printable
// text.
QString TRelatorioCirurgia::nota(const char* coluna) const
{
    return atual_ < notas_.size() ? ValorFicha(notas_.at(atual_).value(QString::fromLatin1(coluna))) : QString();
}

// Needs numero and codigoint set beforehand. Returns false when no note matches, before the
// heading is touched.
bool TRelatorioCirurgia::Carrega()
{
    const QList<QVariantMap> lidas = NotasCirurgia(numero, codigoint);
    notas_.assign(lidas.cbegin(), lidas.cend());
    if (notas_.empty())
        return false;
    // The attendance comes from the first note read, and its data serve all the notes of this
    // print.
    dados_ = LeDadosFicha(notas_.front().value(QStringLiteral("CODIGOINT")).toInt());
    // The heading of the company that bills the attendance's plan; the shared company
    // and patient stay where they are.
    DadosFicha cab = dados_;
    // A blank or zero EMPRESA keeps the company that came with the attendance. Only the local copy
    // is changed, so dados_ still has the original for PreencheNota.
    if (dados_.conv("EMPRESA").toInt() > 0)
        cab.empresa = EmpresaFicha(dados_.conv("EMPRESA").toInt());
    PreencheCabecalhoFicha(cabecalho, cab, true);
    cabecalho.numero->caption = cab.cps("CODIGOCPS");
    rodape.atendente->caption = UsuarioFicha(Dados ? QVariant(Dados->UsuarioLogado()) : QVariant());
    // A kept report may have ended its last print at a later row, so the index is rewound before
    // the new cursor takes it over.
    atual_ = 0;
    setRows(std::make_unique<CursorDeLinhas<QVariantMap>>(notas_, atual_));
    return true;
}

bool TRelatorioCirurgia::Prepara()
{
    return RenderizaSe(Carrega());
}

// Lays out the bulletin on the detail band. The last text of each entry is the name under which
// PreencheNota finds the field, so the two lists must be changed together.
TFicha_RelatorioMedico::TFicha_RelatorioMedico()
    : TRelatorioCirurgia(QStringLiteral("Boletim Cirúrgico"), QStringLiteral("Mod. Boletim Cirúrgico"))
{
    namespace x = WS_UNIDADE;
    using report::px;
    const qreal w = page.contentWidth() / px(1);
    // Left edge of the right-hand column, 10 units past the middle: with a width of 700 it is 360.
    const qreal m = w / 2 + 10;
    campos.campos(detalhe,
                  {{0, 0, 70, 80, "Nota de Sala", "NUMERO"},          {m, 0, 70, 80, "Atendimento:", "CODIGOINT"},
                   {0, 14, 35, 300, "Nome:", "NOME"},                 {m, 14, 65, 80, "Prontuário", "CODIGOPAC"},
                   {0, 28, 65, 500, "Tratamento:", "DESC_TRATAMENTO"}, {65, 42, 0, 78, "", "A_CODAMB"},
                   {0, 56, 30, 50, "CID:", "CID"},                    {80, 56, 0, 525, "", "DESCRCID"},
                   {270, 56, 80, 100, "Inicio Cirurgia:", "INICIOCIR"}, {460, 56, 80, 100, "Final Cirurgia:", "FINALCIR"},
                   {0, 70, 70, 110, "Data e Hora", "DATA"},           {190, 70, 50, 60, "Duração:", "DURACAO"},
                   {m, 70, 55, 250, "Convênio:", "CONVENIO"},          {0, 86, 110, 500, "Cirurgião:", "CIRURGIAO"},
                   {0, 100, 110, 500, "Primeiro Auxiliar:", "AUXILIAR1"}, {0, 114, 110, 500, "Segundo Auxiliar:", "AUXILIAR2"},
                   {0, 128, 110, 500, "Terceiro Auxiliar:", "AUXILIAR3"}, {0, 142, 110, 500, "Anestesista:", "ANESTESISTA"},
                   {0, 170, 110, 200, "Tipo de Cirurgia:", "TIPO"},    {m, 170, 110, 200, "Tipo de Anestesia:", "TIPOANEST"},
                   {0, 184, 110, 250, "Potencial Cirurgico:", "ESTADOCIRURG"}, {m, 184, 110, 100, "Risco Cirurgico:", "RISCOCIRURG"},
                   {0, 198, 160, 500, "Diagnóstico Pré-Operatório", "DIAGNOSTICOPRE"},
                   {0, 212, 160, 500, "Diagnóstico Pós-Operatório", "DIAGNOSTICOPOS"},
                   {0, 226, 0, 300, "", "TIPOCOBRANCA"}});
    // Created apart from the other fields so that its caption can be blanked when the surgery has
    // no instrument nurse.
    legendaInstrumentador = TextoFicha(detalhe, 0, 156, 110, QStringLiteral("Instrumentador:"));
    campos.campo(detalhe, 110, 156, 0, 500, QString(), QStringLiteral("INSTRUMENTADOR"));
    // Stands last in the band, from 242 to 256 of 260, so it can grow with the number of
    // procedures without running over other fields.
    procedimentos = detalhe->add<report::Memo>(QRectF(0, px(242), px(w), px(14)));
    procedimentos->name = QStringLiteral("Procedimentos");
    procedimentos->autoStretch = true;
    detalhe->height = px(260);
    // The two long texts get child bands of their own, so each can grow independently of the fixed
    // fields above.
    resumo = x::secao(detalhe, w, QStringLiteral("Descrição do ato Cirurgico"));
    opme = x::secao(detalhe, w, QStringLiteral("Descrição do Material ou OPME Utilizado"));

    report::Band* fim = detalhe->addChild(px(100));
    fim->name = QStringLiteral("AssinaturaCirurgiao");
    // A block 291 wide that starts 145 left of the middle is centred; the line and the name below
    // use the same figures.
    Assinatura = fim->add<report::Picture>(QRectF(px(w / 2 - 145), 0, px(291), px(60)));
    Assinatura->stretch = Assinatura->keepRatio = true;
    fim->add<report::Shape>(QRectF(px(w / 2 - 145), px(62), px(291), px(2)), report::ShapeType::HorizontalLine);
    std::tie(w_Medico, w_Cremeb) = NomeEConselhoFicha(fim, w / 2 - 145, 66, 291);
    ChildBandAssinatAux = fim->addChild(px(100));
    ChildBandAssinatAux->name = QStringLiteral("ChildBandAssinatAux");
    // Hidden until PreencheNota finds that the auxiliaries' signatures are wanted for the note.
    ChildBandAssinatAux->enabled = false;
    for (int i = 0; i < 2; ++i) {
        // Mirrors the margins: the first block starts 20 from the left edge, the second ends 20
        // from the right one, as w - 311 + 291 is w - 20.
        const qreal xb = i == 0 ? 20 : w - 311;
        BlocoAuxiliar& a = auxiliares[i];
        a.imagem = ChildBandAssinatAux->add<report::Picture>(QRectF(px(xb), 0, px(291), px(50)));
        a.imagem->stretch = a.imagem->keepRatio = true;
        ChildBandAssinatAux->add<report::Shape>(QRectF(px(xb), px(52), px(291), px(2)), report::ShapeType::HorizontalLine);
        a.nome = TextoFicha(ChildBandAssinatAux, xb, 56, 291, QString(), 9, report::Bold);
        a.conselho = TextoFicha(ChildBandAssinatAux, xb, 70, 291, QString());
        a.legenda = TextoFicha(ChildBandAssinatAux, xb, 84, 291, i == 0 ? QStringLiteral("1º Auxiliar") : QStringLiteral("2º Auxiliar"));
        for (report::Label* l : {a.nome, a.conselho, a.legenda})
            l->alignment = Qt::AlignHCenter;
    }
}

// Refills the whole bulletin for one note, including the enabled flags, because the previous note
// may have left them the other way.
void TFicha_RelatorioMedico::PreencheNota(const QVariantMap& n)
{
    namespace x = WS_UNIDADE;
    using report::px;
    const DadosFicha& d = dados_;
    campos.limpa();
    // These fields carry the name of their column, so one string serves both to read and to place
    // the value.
    for (const char* c : {"NUMERO", "CODIGOINT", "DESC_TRATAMENTO", "RISCOCIRURG", "DIAGNOSTICOPRE", "DIAGNOSTICOPOS"})
        campos.poe(QString::fromLatin1(c), nota(c));
    campos.poe(QStringLiteral("NOME"), d.cps("A_NOME"));
    campos.poe(QStringLiteral("CODIGOPAC"), d.cps("CODIGOPAC"));
    campos.poe(QStringLiteral("CONVENIO"), d.conv("A_NOME"));
    const QString codamb = nota("A_CODAMB").trimmed();
    // The mask is applied only to a code that exists; a blank one is placed as it is.
    campos.poe(QStringLiteral("A_CODAMB"), Dados && !codamb.isEmpty() ? Dados->MascaraCodAmb(codamb) : codamb);
    // The surgery's CID, else the attendance's.
    const QString cid = nota("CID").trimmed().isEmpty() ? d.cps("A_CID").trimmed() : nota("CID").trimmed();
    campos.poe(QStringLiteral("CID"), cid);
    // A blank code runs no query, and a code without a row in CID ends as an empty description.
    campos.poe(QStringLiteral("DESCRCID"),
               cid.isEmpty() ? QString()
                             : LinhaFicha(QStringLiteral("SELECT DESCR FROM CID WHERE CID10 = :CID10"),
                                          {{QStringLiteral("CID10"), cid}})
                                   .value(QStringLiteral("DESCR"))
                                   .toString());
    campos.poe(QStringLiteral("DATA"), x::momento(n.value(QStringLiteral("DATA")), QStringLiteral("dd/MM/yyyy hh:mm")));
    campos.poe(QStringLiteral("INICIOCIR"), x::momento(n.value(QStringLiteral("INICIOCIR")), QStringLiteral("dd/MM/yy hh:mm")));
    campos.poe(QStringLiteral("FINALCIR"), x::momento(n.value(QStringLiteral("FINALCIR")), QStringLiteral("dd/MM/yy hh:mm")));
    // Computed from the surgery's own start and end, whether or not these two are shown.
    campos.poe(QStringLiteral("DURACAO"), DuracaoCirurgia(n.value(QStringLiteral("INICIOCIR")).toDateTime(),
                                                          n.value(QStringLiteral("FINALCIR")).toDateTime()));
    // The installation that shows the surgery's start and end in place of the note's date.
    const bool horarios = SimFicha("InstFicha_RelatorioMedico");
    // Caption and value are switched as a pair. The names must be among those laid out in the
    // constructor, because value() returns a null pointer for an unknown one.
    for (const char* c : {"INICIOCIR", "FINALCIR"}) {
        campos.valores.value(QString::fromLatin1(c))->enabled = horarios;
        campos.legendas.value(QString::fromLatin1(c))->enabled = horarios;
    }
    campos.valores.value(QStringLiteral("DATA"))->enabled = !horarios;
    campos.legendas.value(QStringLiteral("DATA"))->enabled = !horarios;
    // The start time sits at 270 on the same row as this description, which begins at 80. Cut to
    // 185 it ends at 265 and leaves the time clear; with the times hidden it can take the full
    // 525.
    campos.valores.value(QStringLiteral("DESCRCID"))->geometry.setWidth(px(horarios ? 185 : 525));

    for (const char* c : {"CIRURGIAO", "AUXILIAR1", "AUXILIAR2", "AUXILIAR3", "ANESTESISTA", "INSTRUMENTADOR"})
        campos.poe(QString::fromLatin1(c), MembroEquipeCirurgia(n.value(QString::fromLatin1(c))));
    // Reads back the value placed by the loop above, so it has to come after it.
    legendaInstrumentador->caption =
        campos.valor(QStringLiteral("INSTRUMENTADOR")).isEmpty() ? QString() : QStringLiteral("Instrumentador:");
    campos.poe(QStringLiteral("TIPO"), TipoCirurgia(nota("TIPO")));
    campos.poe(QStringLiteral("TIPOANEST"), TipoAnestesiaCirurgia(nota("TIPOANEST"), false));
    campos.poe(QStringLiteral("ESTADOCIRURG"), PotencialCirurgico(n.value(QStringLiteral("ESTADOCIRURG"))));
    campos.poe(QStringLiteral("TIPOCOBRANCA"), CobrancaCirurgia(nota("TIPOCOBRANCA")));
    // The procedures are read by attendance, not by the number of the note.
    procedimentos->lines = ProcedimentosCirurgia(n.value(QStringLiteral("CODIGOINT")).toInt());
    x::poeTexto(resumo, x::conteudo(n, "RESUMOMEDICO"));
    x::poeTexto(opme, x::conteudo(n, "OPME"));

    // Each signature is its author's: the surgeon's initials when asked for, the
    // auxiliaries' own signatures beside them.
    const QVariant cirurgiao = n.value(QStringLiteral("CIRURGIAO"));
    // Both conditions are needed: the caller asked for initials with exactly this word, and the
    // note names a surgeon. Any other word leaves the line free for signing by hand.
    const bool rubrica = AssinaturaDig == QLatin1String("RUBRICA") && !cirurgiao.isNull() && cirurgiao.toInt() > 0;
    // Without this, a note that prints no initials would show those of the previous surgeon.
    Assinatura->clear();
    if (rubrica)
        Assinatura->image = x::imagemDoMedico(cirurgiao, kRubricaDigitalizada);
    const QVariant auxiliar1 = n.value(QStringLiteral("AUXILIAR1"));
    // The band depends on the first auxiliary: it appears when initials were asked for and
    // AUXILIAR1 has a positive code.
    ChildBandAssinatAux->enabled = rubrica && !auxiliar1.isNull() && auxiliar1.toInt() > 0;
    const ProfissionalFicha p = x::medicoDaNota(n, "CIRURGIAO");
    w_Medico->caption = p.nome;
    w_Cremeb->caption = x::crm(p);
    const char* colunas[] = {"AUXILIAR1", "AUXILIAR2"};
    // Fills the two blocks in the order of the columns, so block 0 is the first auxiliary, as its
    // fixed caption says.
    for (int i = 0; i < 2; ++i) {
        BlocoAuxiliar& a = auxiliares[i];
        const ProfissionalFicha aux = x::medicoDaNota(n, colunas[i]);
        a.imagem->clear();
        // Uses the code from the record that was found, so an auxiliary whose lookup failed gets
        // no picture.
        if (aux.encontrado)
            a.imagem->image = x::imagemDoMedico(aux.codigo, kAssinaturaDigitalizada);
        a.nome->caption = aux.nome;
        a.conselho->caption = x::crm(aux);
        // For a missing auxiliary the name, council and caption vanish together, so the caption
        // does not stand over an empty block.
        a.nome->enabled = a.conselho->enabled = a.legenda->enabled = aux.encontrado;
    }
}

// Lays out the fields and the anaesthesia text on the detail band, followed by child bands for the
// materials and the signature.
TFicha_RelatorioAnestesico::TFicha_RelatorioAnestesico()
    : TRelatorioCirurgia(QStringLiteral("Relatório Médico Anestésico"), QStringLiteral("Mod. Relatório Anestésico"))
{
    namespace x = WS_UNIDADE;
    using report::px;
    const qreal w = page.contentWidth() / px(1);
    const qreal m = w / 2 + 10;
    campos.campos(detalhe,
                  {{0, 0, 35, 300, "Nome:", "NOME"},          {m, 0, 65, 80, "Prontuário", "NUMERO"},
                   {0, 14, 65, 300, "Tratamento:", "TRATAMENTO"}, {0, 28, 70, 110, "Data e Hora", "DATA"},
                   {190, 28, 50, 60, "Duração:", "DURACAO"},   {m, 28, 60, 200, "Anestesia:", "TIPOANESTESIA"}});
    // Last item of the band, ending at 64 of 66, so growing text has nothing below it to cover.
    resumo = detalhe->add<report::RichText>(QRectF(0, px(46), px(w), px(18)));
    resumo->autoStretch = true;
    resumo->font = report::font(QStringLiteral("Arial"), 9);
    detalhe->height = px(66);
    cabecalhoMateriais = detalhe->addChild(px(34));
    cabecalhoMateriais->name = QStringLiteral("CabecalhoMateriais");
    TextoFicha(cabecalhoMateriais, 0, 0, w, QStringLiteral("Materiais e Medicamentos Utilizados para Cirurgia"), 9,
               report::Bold);
    TextoFicha(cabecalhoMateriais, 0, 18, 80, QStringLiteral("Código"), 8, report::Bold);
    TextoFicha(cabecalhoMateriais, 80, 18, 500, QStringLiteral("Descrição"), 8, report::Bold);
    TextoFicha(cabecalhoMateriais, w - 60, 18, 60, QStringLiteral("Qtde"), 8, report::Bold);
    // Hangs from the heading band and not from the detail band, because the list belongs with its
    // heading; PreencheNota switches only the heading.
    materiais = cabecalhoMateriais->addChild(px(16));
    materiais->name = QStringLiteral("Materiais");
    linhasMateriais = materiais->add<report::Memo>(QRectF(0, 0, px(w), px(14)));
    linhasMateriais->name = QStringLiteral("LinhasMateriais");
    linhasMateriais->autoStretch = true;
    // A fixed-width font is required: PreencheNota aligns the columns by padding with spaces,
    // which a proportional font would throw out of line.
    linhasMateriais->font = report::font(QStringLiteral("Courier New"), 8);
    rodapeMateriais = detalhe->addChild(px(100));
    rodapeMateriais->name = QStringLiteral("AssinaturaAnestesista");
    Assinatura = rodapeMateriais->add<report::Picture>(QRectF(px(w / 2 - 145), 0, px(291), px(60)));
    rodapeMateriais->add<report::Shape>(QRectF(px(w / 2 - 145), px(62), px(291), px(2)), report::ShapeType::HorizontalLine);
    std::tie(w_Medico, w_Cremeb) = NomeEConselhoFicha(rodapeMateriais, w / 2 - 145, 66, 291);
}

// Fills the anaesthetic report for one note: fields first, then the text, the materials and the
// signature.
void TFicha_RelatorioAnestesico::PreencheNota(const QVariantMap& n)
{
    namespace x = WS_UNIDADE;
    campos.limpa();
    campos.poe(QStringLiteral("NOME"), dados_.cps("A_NOME"));
    campos.poe(QStringLiteral("NUMERO"), nota("NUMERO"));
    // The note's NOME column supplies the treatment here, while the field called NOME above takes
    // the patient's name from the attendance. The two must not be swapped.
    campos.poe(QStringLiteral("TRATAMENTO"), nota("NOME"));
    campos.poe(QStringLiteral("DATA"), x::momento(n.value(QStringLiteral("DATA")), QStringLiteral("dd/MM/yyyy hh:mm")));
    // Measures the anaesthesia, from its own start and end columns, and not the surgery as the
    // bulletin does.
    campos.poe(QStringLiteral("DURACAO"), DuracaoCirurgia(n.value(QStringLiteral("INICIOANEST")).toDateTime(),
                                                          n.value(QStringLiteral("FINALANEST")).toDateTime()));
    campos.poe(QStringLiteral("TIPOANESTESIA"), TipoAnestesiaCirurgia(nota("TIPOANEST"), true));
    x::poeTexto(resumo, x::conteudo(n, "RESUMOANEST"));
    // Selects by attendance and treatment together, so the list is limited to what belongs to this
    // note's treatment.
    const QList<MaterialCirurgia> mm =
        MateriaisCirurgia(n.value(QStringLiteral("CODIGOINT")).toInt(), n.value(QStringLiteral("TRATAMENTO")));
    QStringList linhas;
    // One text line for each material: the code padded to 10, the name cut at 60 and padded to 62,
    // the quantity without decimals and right-aligned in 6. Cutting two short of the padding keeps
    // at least two spaces before the quantity column, and a normal line is 78 characters long.
    for (const MaterialCirurgia& m : mm)
        linhas << QString::number(m.codigomm).leftJustified(10) + m.nome.left(60).leftJustified(62) +
                      QString::number(m.quantidade, 'f', 0).rightJustified(6);
    linhasMateriais->lines = linhas;
    // With no materials the heading is switched off, so the column titles do not stand over
    // nothing.
    cabecalhoMateriais->enabled = !mm.isEmpty();
    Assinatura->clear();
    // The picture comes from the caller and is the same for all the notes of this print. A null
    // one disables the control and leaves the line for a signature by hand.
    Assinatura->enabled = !assinatura.isNull();
    Assinatura->image = assinatura;
    // Name and council follow the note's anaesthetist, independently of the picture passed in.
    const ProfissionalFicha p = x::medicoDaNota(n, "ANESTESISTA");
    w_Medico->caption = p.nome;
    w_Cremeb->caption = x::crm(p);
}

// Draws the surgery form as bordered boxes with a caption each, at fixed positions in one tall
// detail band.
TRelCirurgiaPe::TRelCirurgiaPe()
    : TRelatorioCirurgia(QStringLiteral("RELATÓRIO DE CIRURGIA"), QStringLiteral("Mod. Relatório de Cirurgia"))
{
    using report::px;
    const qreal w = page.contentWidth() / px(1);
    detalhe->forceNewPage = false;
    // Leaves a gap of 2 between the halves: left boxes are m - 2 wide, which is half the page, and
    // right ones start at m.
    const qreal m = w / 2 + 2;
    // The first row splits the width 60, 20 and 20 percent, less the gaps. With a width of 700 the
    // boxes run from 0 to 420, 422 to 560 and 562 to 700.
    const struct {
        qreal x, y, w;
        const char* legenda;
        const char* nome;
    } caixas[] = {
        {0, 0, w * 0.6, "NOME", "NOME"},                       {w * 0.6 + 2, 0, w * 0.2 - 2, "ATENDIMENTO", "CODIGOCPS"},
        {w * 0.8 + 2, 0, w * 0.2 - 2, "QUATOL/LEITO", "A_LEITO"}, {0, 34, w, "CIRURGIÁO", "CIRURGIAO"},
        {0, 68, m - 2, "1 ASSISTENTE", "AUXILIAR1"},            {m, 68, w - m, "2 ASSISTENTE", "AUXILIAR2"},
        {0, 102, m - 2, "3 ASSISTENTE", "AUXILIAR3"},           {m, 102, w - m, "INSTRUMENTADOR", "INSTRUMENTADOR"},
        {0, 136, m - 2, "ANESTESIA", "TIPOANEST"},              {m, 136, w - m, "ANESTESISTA", "ANESTESISTA"},
        {0, 170, m - 2, "DATA e HORA INICIO CIRURGIA", "INICIOCIR"}, {m, 170, w - m, "FINAL DA CIRURGIA", "FINALCIR"},
        {0, 204, w, "DIAGNÓSTICO PRÉ-OPERATÓRIO", "DIAGNOSTICOPRE"}, {0, 238, w, "CIRURGIA REALIZADA", "DESC_TRATAMENTO"},
        {0, 272, w, "DIAGNÓSTICO PÓS-OPERATÓRIO", "DIAGNOSTICOPOS"},
        {0, 306, w, "RELATÓRIO IMEDIATO AO PATOLOGISTA", "PATOLOGISTA"},
        {0, 340, w, "ACIDENTES DURANTE A CIRURGIA", "ACIDENTES"},
    };
    // The rows are 34 apart and the boxes 32 high, so the vertical gap is 2 like the horizontal
    // one. A new row means moving everything below it.
    for (const auto& c : caixas)
        campos.caixa(detalhe, c.x, c.y, c.w, QString::fromUtf8(c.legenda), QString::fromLatin1(c.nome), 32);
    TextoFicha(detalhe, 0, 376, w, QStringLiteral("DESCRIÇÃO DA CIRURGIA"), 8, report::Bold);
    TextoFicha(detalhe, 0, 390, w,
               QStringLiteral("PREPARO DO CAMPO -VIA DE ACESSO- DESCRIÇÃO DE ORGÃOS E LESÕES- TÉCNICAS E TÁTICAS- "
                              "MATERIAL DE SUTURA- RECONSTITUIÇÃO DA PAREDE- USO DOS DRENOS- ACIDENTE E INCIDENTES."),
               6);
    // Not set to stretch like the texts of the other reports: it runs from 404 to 704, and the
    // signature boxes follow at 710 in the same band.
    resumo = detalhe->add<report::RichText>(QRectF(0, px(404), px(w), px(300)));
    resumo->font = report::font(QStringLiteral("Arial"), 9);
    // PreencheNota places nothing in these two boxes, nor in PATOLOGISTA and ACIDENTES, so they
    // come out empty for writing by hand.
    campos.caixa(detalhe, 0, 710, m - 2, QStringLiteral("ASSINATURA DO MÉDICO"), QStringLiteral("ASSINATURA"), 40);
    campos.caixa(detalhe, m, 710, w - m, QStringLiteral("CRM"), QStringLiteral("CRM"), 40);
    detalhe->height = px(752);
    TextoFicha(cabecalho.banda, 112, 96, 80, QStringLiteral("DATA:"));
    campos.campo(cabecalho.banda, 150, 96, 0, 80, QString(), QStringLiteral("A_DATAFAT"));
    TextoFicha(cabecalho.banda, 232, 96, 20, QStringLiteral("às"));
    campos.campo(cabecalho.banda, 252, 96, 0, 60, QString(), QStringLiteral("A_HORA"));
    rodape.legendaAtendente->caption = QStringLiteral("Atendente:");
}

// A positive numero takes the base's path through the stored notes. Otherwise the form is made
// from the attendance alone, which codigoint must then identify.
bool TRelCirurgiaPe::Carrega()
{
    // The form for handwriting has no note: its surgery boxes stay empty.
    if (numero > 0)
        return TRelatorioCirurgia::Carrega();
    // One made-up row lets the detail band run once. It has only the attendance code, so the other
    // columns read as null and print as empty.
    notas_.assign(1, QVariantMap{{QStringLiteral("CODIGOINT"), codigoint}});
    dados_ = LeDadosFicha(codigoint);
    // With no note to prove that the attendance exists, this test does it; false keeps the form
    // from being printed.
    if (!dados_.existe())
        return false;
    // This path uses the attendance's company as read, without the switch to the plan's company
    // that the base makes.
    PreencheCabecalhoFicha(cabecalho, dados_, true);
    rodape.atendente->caption = AtendenteAtualFicha();
    atual_ = 0;
    setRows(std::make_unique<CursorDeLinhas<QVariantMap>>(notas_, atual_));
    return true;
}

// Also serves the made-up row: the patient and attendance come from dados_, the surgery values
// from the note, where missing columns end as empty boxes.
void TRelCirurgiaPe::PreencheNota(const QVariantMap& n)
{
    namespace x = WS_UNIDADE;
    const DadosFicha& d = dados_;
    campos.limpa();
    // The company's address line.
    cabecalho.linhas.value(QStringLiteral("ENDERECO"))->caption =
        d.emp("ENDERECO").trimmed() + QStringLiteral(", ") + d.emp("NUMERO") + QStringLiteral(", ") + d.emp("BAIRRO").trimmed() +
        QStringLiteral(" - ") + d.emp("CIDADE").trimmed() + QStringLiteral("/") + d.emp("UF");
    campos.poe(QStringLiteral("A_DATAFAT"), d.cps("A_DATAFAT"));
    campos.poe(QStringLiteral("A_HORA"), d.horaCps("A_HORA"));
    campos.poe(QStringLiteral("NOME"), d.pac("A_NOME"));
    campos.poe(QStringLiteral("CODIGOCPS"), d.cps("CODIGOCPS"));
    campos.poe(QStringLiteral("A_LEITO"), d.cps("A_LEITO"));
    // Written in both directions, because the kept form may have been printed blank the time
    // before.
    for (const char* c : {"NOME", "CODIGOCPS"})
        campos.valores.value(QString::fromLatin1(c))->enabled = !branco;
    for (const char* c : {"CIRURGIAO", "AUXILIAR1", "AUXILIAR2", "AUXILIAR3", "INSTRUMENTADOR", "ANESTESISTA"})
        campos.poe(QString::fromLatin1(c), MembroEquipeCirurgia(n.value(QString::fromLatin1(c)), true));
    campos.poe(QStringLiteral("TIPOANEST"), TipoAnestesiaCirurgia(nota("TIPOANEST"), true));
    campos.poe(QStringLiteral("INICIOCIR"), x::momento(n.value(QStringLiteral("INICIOCIR")), QStringLiteral("dd/MM/yyyy hh:mm")));
    campos.poe(QStringLiteral("FINALCIR"), x::momento(n.value(QStringLiteral("FINALCIR")), QStringLiteral("dd/MM/yyyy hh:mm")));
    for (const char* c : {"DIAGNOSTICOPRE", "DESC_TRATAMENTO", "DIAGNOSTICOPOS"})
        campos.poe(QString::fromLatin1(c), nota(c));
    // An empty description clears the area, which then remains as writing space.
    x::poeTexto(resumo, x::conteudo(n, "RESUMOMEDICO"));
}

namespace {
namespace WS_UNIDADE {

// Keeps one instance of each report; a pointer stays null until its report is first asked for.
struct RelatoriosCirurgia {
    std::unique_ptr<TFicha_RelatorioMedico> medico;
    std::unique_ptr<TFicha_RelatorioAnestesico> anestesico;
    std::unique_ptr<TRelCirurgiaPe> pe;
};

RelatoriosCirurgia& relatorios()
{
    static RelatoriosCirurgia r;
    return r;
}

// Creates the report on first use and overwrites its two keys on every call, so those of the last
// print do not linger. The reference stays valid until LiberaRelatoriosCirurgia.
template <class T>
T& relatorio(std::unique_ptr<T>& p, int numero, int codigoint)
{
    if (!p)
        p = std::make_unique<T>();
    p->numero = numero;
    p->codigoint = codigoint;
    return *p;
}

// Works through the base class, yet runs the Carrega of TRelCirurgiaPe when given that form. If
// nothing is loaded, there is no output.
void sai(TRelatorioCirurgia& r, bool direto)
{
    if (r.Carrega())
        SaidaFichaAtendimento().ficha(r, direto);
}

}  // namespace WS_UNIDADE
}  // namespace

void ImprimeRelatorioMedico(int numero, int codigoint, const QString& assinaturaDig, bool direto)
{
    namespace x = WS_UNIDADE;
    TFicha_RelatorioMedico& r = x::relatorio(x::relatorios().medico, numero, codigoint);
    // Must be set before sai, since PreencheNota reads it while the page is being filled.
    r.AssinaturaDig = assinaturaDig;
    x::sai(r, direto);
}

void ImprimeRelatorioAnestesico(int numero, int codigoint, const QImage& assinatura, bool direto)
{
    namespace x = WS_UNIDADE;
    TFicha_RelatorioAnestesico& r = x::relatorio(x::relatorios().anestesico, numero, codigoint);
    // Assigned even when null, which removes the signature left by the previous call.
    r.assinatura = assinatura;
    x::sai(r, direto);
}

// A numero of zero or less gives the form for handwriting; branco additionally hides the patient's
// name and the attendance code, and works in either case.
void ImprimeRelCirurgiaPe(int numero, int codigoint, bool branco, bool direto)
{
    namespace x = WS_UNIDADE;
    TRelCirurgiaPe& r = x::relatorio(x::relatorios().pe, numero, codigoint);
    r.branco = branco;
    x::sai(r, direto);
}

void LiberaRelatoriosCirurgia()
{
    // Assigning an empty set destroys the reports held so far, together with their notes and
    // images. The next print creates what it needs again.
    WS_UNIDADE::relatorios() = WS_UNIDADE::RelatoriosCirurgia{};
}

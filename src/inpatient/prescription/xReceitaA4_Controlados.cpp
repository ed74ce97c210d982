/*
 * Prints an A4 prescription sheet with the controlled and high-cost products of one prescription.
 * ReceitaControladosDaPrescricao is the entry: it finds or creates the sheet kept with the window,
 * sets the keys, the product lines, the date and the signature, then sends it to the assigned
 * output or to a preview. The patient's data and the prescriber's stamp are read later, by the
 * report's own beforePrint hooks, from codigocps and medicoprescricao. Those two must therefore be
 * set before any output starts.
 */
#include "inpatient/prescription/xReceitaA4_Controlados.h"

#include <QObject>

#include "printing/prescriptions/xDadosReceita.h"
#include "core/xSGBD.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// The window's sheet, kept with it.
struct GuardaControlados : QObject {
    using QObject::QObject;
    // Being a QObject child of the window, the holder is deleted with it and takes the report
    // along. The struct has no Q_OBJECT, so findChild recognises it by object name; that name must
    // match where it is set and stay unique among the window's direct children.
    std::unique_ptr<TReceitaA4_Controlados> receita;
};

}  // namespace WS_UNIDADE
}  // namespace

// Returns a reference to the single function object, so assigning through it changes the output
// for all later sheets. A local static is built on the first call, which makes it usable from the
// start-up code of other units.
std::function<void(TReceitaA4_Controlados&)>& SaidaReceitaControlados()
{
    static std::function<void(TReceitaA4_Controlados&)> f;
    return f;
}

// Lays out the bands and keeps pointers to the labels that are filled later; no data is read here.
// The hooks capture this, so the object must stay at the same address while it is in use.
TReceitaA4_Controlados::TReceitaA4_Controlados(TDados& dados) : dados_(dados)
{
    title = QStringLiteral("Relatório do TREVANO - ReceitaA4");
    page.setPaper(report::Paper::A4);
    page.margins = {12, 10, 12, 10};
    // Only header, title and summary bands are added, with no detail band, so the sheet must print
    // without records.
    printIfEmpty = true;
    const qreal largura = page.contentWidth();

    report::Band* titulo = addBand(report::BandType::PageHeader, 34);
    titulo->name = QStringLiteral("Titulo");
    logo_ = titulo->add<report::Picture>(QRectF(0, 0, 30, 26));
    logo_->stretch = true;
    logo_->keepRatio = true;
    empresa_ = impresso::criaRotulosEmpresa(*titulo, QRectF(34, 0, largura - 34, 30), 11);
    titulo->add<report::Shape>(QRectF(0, 32, largura, 0.5), report::ShapeType::HorizontalLine);

    report::Band* corpo = addBand(report::BandType::Title, 40);
    corpo->name = QStringLiteral("Corpo");
    auto* cabeca = corpo->addLabel(QRectF(0, 2, largura, 8), QStringLiteral("RECEITA DE CONTROLADOS"));
    cabeca->font = report::font(QStringLiteral("Arial"), 14, report::Bold);
    cabeca->alignment = Qt::AlignHCenter;
    auto* caixa = corpo->add<report::Shape>(QRectF(0, 13, largura, 22), report::ShapeType::Rectangle);
    (void)caixa;
    // The caption runs from 11 to 15 and so lies across the top edge of the box at 13, like the
    // title of a group box.
    corpo->addLabel(QRectF(3, 11, 20, 4), QStringLiteral(" Paciente "))->font =
        report::font(QStringLiteral("Arial"), 8, report::Bold);
    // Puts a bold caption 18 wide and the value right after it, and stores the value label in the
    // given member. For "CPS:" at 3 the value runs from 21 to 51, clear of "Matricula:" at 60; a
    // wider value would run into its neighbour.
    const auto campo = [&](qreal x, qreal y, qreal w, const char* rotulo, report::Label** valor) {
        corpo->addLabel(QRectF(x, y, 18, 5), QString::fromUtf8(rotulo))->font =
            report::font(QStringLiteral("Arial"), 9, report::Bold);
        *valor = corpo->addLabel(QRectF(x + 18, y, w, 5), QString());
        (*valor)->font = report::font(QStringLiteral("Arial"), 9);
    };
    campo(3, 17, 120, "Nome:", &Nome);
    campo(3, 24, 30, "CPS:", &CPS);
    campo(60, 24, 40, "Matricula:", &Matricula);
    campo(3, 29, 30, "Nasc:", &Nasc);
    campo(60, 29, 30, "Sexo:", &Sexo);
    report::Band* filho = corpo->addChild(8);
    filho->name = QStringLiteral("ChildBand1");
    // The product lines go in a child band of the title, with a memo that stretches to as many
    // lines as there are.
    QRMemo1 = filho->add<report::Memo>(QRectF(3, 2, largura - 6, 5));
    QRMemo1->name = QStringLiteral("QRMemo1");
    QRMemo1->font = report::font(QStringLiteral("Arial"), 10);
    QRMemo1->autoStretch = true;

    report::Band* rodape = addBand(report::BandType::Summary, 50);
    rodape->name = QStringLiteral("w_Rodapex");
    w_Remarcacao = rodape->addLabel(QRectF(0, 2, 60, 5), QString());
    Assinatura = rodape->add<report::Picture>(QRectF(largura / 2 - 30, 6, 60, 18));
    // Stays off until a signature image is found for the prescriber.
    Assinatura->enabled = false;
    Assinatura->center = true;
    rodape->add<report::Shape>(QRectF(largura / 2 - 45, 26, 90, 0.5), report::ShapeType::HorizontalLine);
    // The four stamp lines start at 27, 31.5, 36 and 40.5 and end at 45, inside the band's 50; a
    // sixth line would not fit without a taller band.
    qreal y = 27;
    for (report::Label** l : {&w_Medico, &w_Cremeb, &w_Especialidade, &w_Horario}) {
        *l = rodape->addLabel(QRectF(0, y, largura, 4.5), QString());
        (*l)->alignment = Qt::AlignHCenter;
        y += 4.5;
    }
    w_Medico->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
    rodape->beforePrint = [this](report::Band&, bool&) { CarimboDoPrescritor(); };
    beforePrint = [this](report::Report&, bool&) { AntesDeImprimir(); };
}

TReceitaA4_Controlados::~TReceitaA4_Controlados() = default;

// Fills the header and the patient box just before printing. Every caption is assigned each time,
// so an attendance that is not found leaves blanks and not the patient of the previous sheet. The
// left join still brings CPS and Matricula when the patient record is missing.
void TReceitaA4_Controlados::AntesDeImprimir()
{
    namespace d = WS_UNIDADE;
    impresso::preencheEmpresaELogo(dados_, empresa_, logo_);
    // The prescription's own attendance and patient, read by key.
    const QVariantMap a = agenda::Linha(
        dados_,
        QStringLiteral("SELECT C.CODIGOCPS, C.MATRICULA, P.A_NOME, P.NASC, P.SEXO FROM CPS1 C "
                       "LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) WHERE C.CODIGOCPS = :C"),
        {{QStringLiteral("C"), codigocps}});
    Nome->caption = a.value(QStringLiteral("A_NOME")).toString();
    CPS->caption = a.value(QStringLiteral("CODIGOCPS")).toString();
    Matricula->caption = a.value(QStringLiteral("MATRICULA")).toString();
    const QDate nasc = a.value(QStringLiteral("NASC")).toDate();
    Nasc->caption = nasc.isValid() ? nasc.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    Sexo->caption = a.value(QStringLiteral("SEXO")).toString();
}

void TReceitaA4_Controlados::CarimboDoPrescritor()
{
    namespace d = WS_UNIDADE;
    // Cleared before the lookup, because the sheet is reused and an unknown prescriber returns
    // early; otherwise the former prescriber's name would be printed.
    for (report::Label* l : {w_Medico, w_Cremeb, w_Especialidade, w_Horario})
        l->caption.clear();
    // The key is kept as text; anything that is not a number converts to 0 and is looked up as
    // such.
    const QVariantMap m = agenda::Linha(
        dados_,
        QStringLiteral("SELECT M.TITULO, M.TIPOCONSELHO, M.A_NOME, M.A_CREMEB, M.UFCREMEB, M.APELIDO, "
                       "ESPECIALIDADE.NOME FROM MEDICOS M LEFT JOIN ESPECIALIDADE ON (ESPECIALIDADE.CODESP = M.ESPECIAL) "
                       "WHERE M.A_MEDICOS = :M"),
        {{QStringLiteral("M"), medicoprescricao.trimmed().toInt()}});
    if (m.isEmpty())
        return;
    // The fourth stamp line carries the professional's TITULO, whatever the label is called.
    w_Horario->caption = m.value(QStringLiteral("TITULO")).toString();
    // When FROMCONVENIO of the row Convenio stands on is 23, the stamp shows APELIDO in place of
    // A_NOME. With that dataset closed or the field absent, A_NOME is used.
    db::Field* tipoPlano = dados_.Convenio->active() ? dados_.Convenio->findField(QStringLiteral("FROMCONVENIO")) : nullptr;
    const bool apelido = tipoPlano && tipoPlano->asString().trimmed() == QLatin1String("23");
    w_Medico->caption = m.value(apelido ? QStringLiteral("APELIDO") : QStringLiteral("A_NOME")).toString();
    // Council type, number and state make one line: CRM, 1234 and BA give "CRM 1234 / BA".
    w_Cremeb->caption = m.value(QStringLiteral("TIPOCONSELHO")).toString() + QLatin1Char(' ') +
                        m.value(QStringLiteral("A_CREMEB")).toString() + QStringLiteral(" / ") +
                        m.value(QStringLiteral("UFCREMEB")).toString();
    w_Especialidade->caption = m.value(QStringLiteral("NOME")).toString();
}

// Returns one text line per controlled or high-cost product of the prescription. Items and
// products are in different databases, so they cannot be joined in one query: the items are read
// first and each product is then looked up in the stock. Without a stock connection the list is
// empty, which the caller treats as nothing to print.
QStringList LinhasControlados(TDados& dados, int prescricao)
{
    QStringList linhas;
    db::Database* estoque = dados.conexoes().Almoxa;
    if (!estoque)
        return linhas;
    db::Statement itens(*dados.conexoes().Fatura, dados.conexoes().TransFatura);
    // An item reaches its products through its package, so a package with three products gives
    // three rows that repeat the item's quantity and dosage. The inner joins leave out items
    // without a package and packages without products.
    itens.setSql(QStringLiteral("SELECT I.QUANTIDADE, I.POSOLOGIA, K.CODIGO FROM NOTAMED2 I "
                                "JOIN PACOTE1 P ON (P.PACOTE = I.A_KITS) JOIN PACOTE2 K ON (K.PACOTE = P.PACOTE) "
                                "WHERE I.A_NOTAMED = :N ORDER BY I.PARCELA, I.ORDEM, I.SEQUENCIA, K.INDICE"));
    itens.param(QStringLiteral("N")).setValue(prescricao);
    itens.execute();
    struct Produto {
        QVariant quantidade;
        QString posologia;
        QVariant codigo;
    };
    QList<Produto> produtos;
    while (itens.next())
        produtos.push_back({itens.value(0), itens.value(1).toString(), itens.value(2)});
    db::Statement q(*estoque, dados.conexoes().TransAlmoxa);
    // The statement is set once and run again with each code. A product that is neither controlled
    // nor high-cost returns no row and so adds no line.
    q.setSql(QStringLiteral("SELECT A_NOME FROM PRODUTOS WHERE NUMERO = :N AND (CONTROLADO = 'S' OR ALTOCUSTO = 'S')"));
    for (const Produto& p : produtos) {
        q.param(QStringLiteral("N")).setValue(p.codigo);
        q.execute();
        while (q.next()) {
            const QString nome = q.value(0).toString().trimmed();
            // The quantity is written only when it is known and its text is not "1": quantity 2
            // gives "2, NAME, dosage", while 1 or null gives "NAME, dosage".
            const bool comQuantidade = !p.quantidade.isNull() && p.quantidade.toString().trimmed() != QLatin1String("1");
            linhas << (comQuantidade ? p.quantidade.toString().trimmed() + QStringLiteral(", ") : QString()) + nome +
                          QStringLiteral(", ") + p.posologia;
        }
    }
    return linhas;
}

// Works on the row NotaMed stands on, which must be an existing prescription. The sheet is created
// on first use and reused afterwards, so whatever depends on the prescription is set again at each
// call.
void ReceitaControladosDaPrescricao(TCad_NotaMed& form)
{
    namespace d = WS_UNIDADE;
    auto* guarda = form.findChild<d::GuardaControlados*>(QStringLiteral("ReceitaA4_Controlados"),
                                                        Qt::FindDirectChildrenOnly);
    if (!guarda) {
        guarda = new d::GuardaControlados(&form);
        guarda->setObjectName(QStringLiteral("ReceitaA4_Controlados"));
        guarda->receita = std::make_unique<TReceitaA4_Controlados>(form.dados());
    }
    TReceitaA4_Controlados& r = *guarda->receita;
    db::DataSet& nm = *form.NotaMed;
    const int medico = nm.field(QStringLiteral("A_MEDICOS")).asInteger();
    r.medicoprescricao = QString::number(medico);
    r.codigocps = nm.field(QStringLiteral("CODIGOCPS")).asInteger();
    r.QRMemo1->lines = LinhasControlados(form.dados(), nm.field(QStringLiteral("A_NOTAMED")).asInteger());
    // With no controlled or high-cost product there is no sheet and no reminder either.
    if (r.QRMemo1->lines.isEmpty())
        return;
    r.w_Remarcacao->caption = QStringLiteral("Data: ") +
                              nm.field(QStringLiteral("DATAHORA")).asDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    // The scanned signature comes from the image database; when that connection is not there, a
    // null image stands for no signature.
    const QImage rubrica = SGBD && SGBD->Imagens
                               ? ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, medico, kRubricaDigitalizada)
                               : QImage();
    // Assigned even when null, and switched off in that case, so that one prescriber's signature
    // does not remain on another's sheet.
    r.Assinatura->image = rubrica;
    r.Assinatura->enabled = !rubrica.isNull();
    r.Assinatura->stretch = false;
    if (auto& saida = SaidaReceitaControlados())
        saida(r);
    else
        r.preview();
    ui::Dialogs::information(QStringLiteral("Favor não esquecer de preencher a ficha de medicamentos controlados"));
}

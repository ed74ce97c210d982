/*
 * Lays out and fills the printed admission note, in portrait or in the landscape form marked by
 * `ns`. The constructor builds the bands once and files labels, memos and check marks in maps
 * keyed by name; Prepara then loads one note into `nota_`, Preenche writes it through those maps,
 * and the render follows. RelAdmissaoDoAtendimento finds the note of an attendance, sets its keys
 * and signature image before Prepara, and returns the ready report, which
 * EntregaAdmissaoDoAtendimento passes on for delivery. In the `ns` form, printing the summary band
 * can also call the page signing.
 */
#include "inpatient/admission/xRelAdmissaoMedica.h"

#include <QDir>

#include "core/xRotinasDatas.h"
#include "core/xRotinasPDF.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "inpatient/admission/xRegrasAdmissao.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// The checklist: caption, then the boxes (column, item caption) of each row.
struct LinhaMarcas {
    const char* titulo;
    // The first of each pair is the key of the mark in `Marcas`, so it must be unique across all
    // groups, or the later box would replace the earlier one in the map and the earlier could no
    // longer be switched.
    std::vector<std::pair<const char*, const char*>> caixas;
};

// The order of the groups is part of the layout: the constructor inserts text rows after positions
// 0, 3, 4 and 7 of this list. A group added in the middle would shift those rows under the wrong
// caption, so the indexes there have to move with it.
const std::vector<LinhaMarcas>& linhasMarcas()
{
    static const std::vector<LinhaMarcas> linhas = {
        {"Antecedentes:",
         {{"HAS", "HAS"}, {"DM", "DM"}, {"CARDIOPATIA", "Cardiopatia"}, {"PNEUMOPATIA", "Pneumopatia"},
          {"NEFROPATIA", "Nefropatia"}, {"ASMA", "Asma"}, {"CIRURGIAS", "Cirurgias"}, {"NEOPLASIA", "Neoplasia"},
          {"TABAGISMO", "Tabagismo"}, {"ETILISMO", "Etilismo"}, {"OUTROS_ANTEC", "Outros"}}},
        {"Geral",
         {{"PALIDEZ", "Palidez"}, {"SUDORESE", "Sudorese"}, {"CIANOSE", "Cianose"}, {"ICTERICIA", "Icterícia"},
          {"HEMATOMAS", "Hematomas"}, {"DESIDRATACAO", "Desidratação"}, {"DESNUTRICAO", "Desnutrição"}}},
        {"Pescoço:", {{"PEJ", ""}, {"PRN", ""}, {"PTRAQ", ""}, {"PIC", ""}}},
        {"Via Aérea:", {{"VIAAEREA1", "Entubado"}, {"VIAAEREA2", "Extubado"}, {"VIAAEREA3", "Traqueostomia"}}},
        {"Ap Cardio-Vascular:  Ritmo",
         {{"R_SINUSIAL", "Sinusal"}, {"R_FA", "FA"}, {"R_ESV", "Extra-Sístole Ventricular"},
          {"R_SV", "Extra-Sístole SV"}, {"R_BAVT", "BAVT"}, {"R_TSV", "TSV"}, {"R_TV", "TV"}, {"R_FV", "FV"}}},
        {"Pupilas:",
         {{"MIOSE", "Miose"}, {"MIDRIASE", "Midríase"}, {"ISOCORICAS", "Isocóricas"},
          {"ANISOCORICAS", "Anisocóricas"}, {"FOTOREAGENTE", "Foto-Reagente"}, {"FIXAS", "Fixas"}}},
        {"Déficit Motor:",
         {{"DM_NAO", "Não"}, {"DM_HEMIPAR_D", "Hemiparesia D."}, {"DM_HEMIPAR_E", "E."},
          {"DM_HEMIPLEGIA_D", "Hemiplegia D."}, {"DM_HEMIPLEGIA_E", "E."}, {"DM_PARAPESIA", "Parapesia"},
          {"DM_PARAPLEGIA", "Paraplegia"}}},
        {"Outros Achados: ", {{"CVC", "CVC"}, {"DRENOS", "Drenos"}, {"SONDAS", "Sondas"}}},
        {"Exames da Admissão:",
         {{"RX", "RX"}, {"LAB", "Laboratório"}, {"ECG", "ECG"}, {"GASOMETRIA", "Gasometria"},
          {"OUTROSEXAM", "Outros"}}},
        {"Informantes da Anamnese:",
         {{"INF_ANAMP", "Paciente"}, {"INF_ANAMMEDASSIST", "Médico Assist."}, {"INF_ANAM_ANEST", "Anestesista"},
          {"INF_ANAM_FAMIL", "Familiar"}, {"INF_ANAM_PRONT", "Prontuário/Relatório"}, {"INF_ANAM_OUTROS", "Outros"}}},
    };
    return linhas;
}

}  // namespace WS_UNIDADE
}  // namespace

TRelAdmissaoMedica::TRelAdmissaoMedica() : TRelAdmissaoMedica(report::Orientation::Portrait) {}

// Builds the whole layout with empty values; nothing is read from the database here. The
// orientation arrives as a parameter because the widths below depend on it and are fixed while the
// bands are made.
TRelAdmissaoMedica::TRelAdmissaoMedica(report::Orientation orientacao)
{
    namespace d = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("Admissão Médica");
    page.setPaper(report::Paper::A4);
    // The bands take the width of the page as it prints.
    page.orientation = orientacao;
    // Already in the report's own units, so it is used without px(), unlike the positions written
    // as plain pixel numbers.
    const qreal largura = page.contentWidth();
    const QFont negrito = report::font(QStringLiteral("Arial"), 8, report::Bold);
    const QFont normal = report::font(QStringLiteral("Arial"), 8);

    report::Band* topo = addBand(report::BandType::PageHeader, px(92));
    // Takes pixels and converts them here; the label is returned so that a caller can change its
    // font or keep it in a member.
    const auto rotulo = [&](report::Band* b, qreal x, qreal y, qreal w, const QString& t) {
        report::Label* l = b->addLabel(QRectF(px(x), px(y), px(w), px(14)), t);
        l->font = negrito;
        return l;
    };
    // Also files the label in `valores_` under `nome`, the key Preenche writes by. That method
    // uses the entries without testing them, so a label removed or renamed here has to change
    // there too.
    const auto valor = [&](report::Band* b, qreal x, qreal y, qreal w, const QString& nome) {
        report::Label* l = b->addLabel(QRectF(px(x), px(y), px(w), px(14)), QString());
        l->name = nome;
        l->font = normal;
        valores_.insert(nome, l);
        return l;
    };
    valor(topo, 0, 0, 500, QStringLiteral("EMPRESA"))->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    rotulo(topo, 0, 18, 300, QStringLiteral("Admissão Médica"))->font =
        report::font(QStringLiteral("Arial"), 12, report::Bold);
    rotulo(topo, 0, 38, 60, QStringLiteral("Data Hora:"));
    valor(topo, 62, 38, 100, QStringLiteral("DATA"));
    rotulo(topo, 170, 38, 50, QStringLiteral("Paciente:"));
    valor(topo, 222, 38, 280, QStringLiteral("PACIENTE"));
    // Kept in a member because the `ns` form replaces this caption with "CPS:".
    RotuloAtendimento = rotulo(topo, 510, 38, 70, QStringLiteral("Atendimento:"));
    valor(topo, 582, 38, 80, QStringLiteral("CODIGOCPS"));
    rotulo(topo, 0, 56, 60, QStringLiteral("Convênio:"));
    valor(topo, 62, 56, 200, QStringLiteral("CONVENIO"));
    rotulo(topo, 270, 56, 100, QStringLiteral("Médico Assistente:"));
    valor(topo, 372, 56, 200, QStringLiteral("MEDICOASSIST"));
    rotulo(topo, 0, 74, 40, QStringLiteral("Nasc:"));
    valor(topo, 42, 74, 80, QStringLiteral("NASC"));
    rotulo(topo, 130, 74, 40, QStringLiteral("Idade:"));
    Idade = valor(topo, 172, 74, 80, QStringLiteral("IDADE"));

    report::Band* detalhe = addBand(report::BandType::Detail, px(2));
    // Each section is a child band with a bold title on top and, 16 pixels lower, a memo over the
    // full width that stretches with its text. The memo is filed in `textos_` by column, which is
    // all Preenche needs to fill it. `extra`, when given, receives a label beside the title.
    const auto secao = [&](const QString& titulo, const QString& coluna, report::Label** extra = nullptr) {
        report::Band* b = detalhe->addChild(px(32));
        rotulo(b, 0, 0, 160, titulo);
        if (extra) {
            *extra = b->addLabel(QRectF(px(162), 0, px(200), px(14)), QString());
            (*extra)->font = normal;
        }
        auto* m = b->add<report::Memo>(QRectF(0, px(16), largura, px(14)));
        m->autoStretch = true;
        m->font = normal;
        m->name = coluna;
        textos_.insert(coluna, m);
        return b;
    };
    // The label beside the title holds the origin, while the memo of the same section holds
    // MOTIVO; that is why a second title, "Motivo da Admissão:", is added on the right.
    report::Band* b1 = secao(QStringLiteral("Origem:"), QStringLiteral("MOTIVO"), &Origem);
    Origem->name = QStringLiteral("Origem");
    {
        // This mark is not part of the checklist groups but shares the `Marcas` map, so Preenche
        // can switch it like the others.
        report::Label* x = b1->addLabel(QRectF(px(370), 0, px(14), px(14)), QStringLiteral("X"));
        x->font = negrito;
        x->name = QStringLiteral("ORIGEM3");
        Marcas.insert(x->name, x);
        rotulo(b1, 400, 0, 160, QStringLiteral("Motivo da Admissão:"));
    }
    // Same arrangement as the first section, with the destination in the label and HISTORICO in
    // the memo.
    report::Band* b2 = secao(QStringLiteral("Encaminhado para..:"), QStringLiteral("HISTORICO"), &Destino);
    Destino->name = QStringLiteral("Destino");
    rotulo(b2, 400, 0, 160, QStringLiteral("Histórico da Admissão:"));

    // The checklist, one row per group; each box "(  )" with its "X" over it.
    const auto& linhas = d::linhasMarcas();
    // A provisional height, 18 * (10 + 9) = 342 pixels; the real one is set once the rows are laid
    // out.
    report::Band* lista = detalhe->addChild(px(18 * (linhas.size() + 9)));
    qreal y = 0;
    // Lays one group at the current `y` and moves `y` down 18 pixels. linhaDeTexto shares the same
    // `y`, so the order of the calls is the order on paper.
    const auto linhaDeCaixas = [&](const d::LinhaMarcas& linha) {
        rotulo(lista, 0, y, 150, QString::fromUtf8(linha.titulo));
        qreal x = 152;
        for (const auto& [coluna, item] : linha.caixas) {
            lista->addLabel(QRectF(px(x), px(y), px(18), px(14)), QStringLiteral("(  )"))->font = normal;
            // Shifted 5 pixels to fall between the parentheses. Preenche switches only this label,
            // so an unmarked box still shows "(  )".
            report::Label* marca = lista->addLabel(QRectF(px(x + 5), px(y), px(10), px(14)), QStringLiteral("X"));
            marca->font = negrito;
            marca->name = QString::fromLatin1(coluna);
            Marcas.insert(marca->name, marca);
            const QString legenda = QString::fromUtf8(item);
            // The width is estimated as 5 pixels a character plus 8, counted after decoding so
            // that an accented letter is not counted by its bytes. "HAS" gives 23 and moves `x`
            // from 152 to 199. Nothing wraps: a longer group just runs on to the right.
            const qreal w = 8 + 5 * legenda.size();
            lista->addLabel(QRectF(px(x + 20), px(y), px(w), px(14)), legenda)->font = normal;
            x += 24 + w;
        }
        y += 18;
    };
    const auto linhaDeTexto = [&](const QString& titulo, const QString& nome) {
        rotulo(lista, 0, y, 150, titulo);
        // `largura` is divided by px(1) to return to pixels, because valor applies px() again; the
        // text then runs from 152 to the right edge.
        valor(lista, 152, y, largura / report::px(1) - 152, nome);
        y += 18;
    };
    // Group 0 is laid outside the loop because the medicines and the vital signs follow it
    // directly.
    linhaDeCaixas(linhas[0]);
    linhaDeTexto(QStringLiteral("Medicações em Uso / Dose Diária:"), QStringLiteral("USOMEDICACAO"));
    linhaDeTexto(QStringLiteral("Exame Físico:"), QStringLiteral("VITAIS"));
    for (std::size_t i = 1; i < linhas.size(); ++i) {
        linhaDeCaixas(linhas[i]);
        // `i` is the position in linhasMarcas: 3 is the airway group, 4 the heart rhythm and 7 the
        // other findings.
        if (i == 3)
            linhaDeTexto(QStringLiteral("Padrão Respiratório:"), QStringLiteral("PDRESP"));
        if (i == 4) {
            linhaDeTexto(QStringLiteral("Abdome:"), QStringLiteral("ABDOME"));
            linhaDeTexto(QStringLiteral("Extremidades:"), QStringLiteral("EXTREMIDADES"));
            linhaDeTexto(QStringLiteral("Sistema Nervoso:"), QStringLiteral("GLASGOW"));
        }
        // Has no title because the row continues the "Outros Achados: " boxes just above with
        // their free texts.
        if (i == 7)
            linhaDeTexto(QString(), QStringLiteral("ACHADOS"));
    }
    // Ten box rows and seven text rows leave `y` at 17 * 18 = 306, so the band ends 310 pixels
    // high.
    lista->height = px(y + 4);

    secao(QStringLiteral("Suspeitas Diagnósticas"), QStringLiteral("SUSPEITADIAG"));
    secao(QStringLiteral("Plano Diagnóstico:"), QStringLiteral("PLANODIAG"));
    secao(QStringLiteral("Plano Terapêutico:"), QStringLiteral("PLANOTERAP"));

    report::Band* resumo = addBand(report::BandType::Summary, px(90));
    // The page of the signed record: who signs the pages the note ends on.
    resumo->beforePrint = [this](report::Band&, bool&) {
        // Signing is tied to printing, so each time the summary prints this call is made again. It
        // needs both the `ns` form and the ProntuarioDigitalNS setting, and it uses `nota_` and
        // `cpfAutor_`, which Preenche and Prepara fill before the render.
        if (ns && Dados && Dados->ProntuarioDigitalNS)
            AssinaPaginasInternacao(nota_.value(QStringLiteral("CODIGOCPS")).toInt(), cpfAutor_,
                                    PaginasAssinadasInternacao(pageNumber()), QStringLiteral("RelAdmissaoMedicaNS"));
    };
    Assinatura = resumo->add<report::Picture>(QRectF(px(200), 0, px(200), px(60)));
    Assinatura->name = QStringLiteral("Assinatura");
    // Stays off until an image is supplied, as RelAdmissaoDoAtendimento does.
    Assinatura->enabled = false;
    Medico = resumo->addLabel(QRectF(0, px(64), largura, px(14)), QString());
    Medico->name = QStringLiteral("Medico");
    Medico->alignment = Qt::AlignHCenter;
    Medico->font = negrito;

    report::Band* rodape = addBand(report::BandType::PageFooter, px(20));
    rodape->add<report::SystemData>(QRectF(0, px(2), px(110), px(14)), report::SystemKind::Date);
    rodape->add<report::SystemData>(QRectF(px(112), px(2), px(80), px(14)), report::SystemKind::PageNumber);
    valor(rodape, 200, 2, 250, QStringLiteral("USUARIO"));
    rotulo(rodape, 460, 2, 150, QStringLiteral("RelAdmissaoMedica"));
}

TRelAdmissaoMedica::~TRelAdmissaoMedica() = default;

// Needs `indice` and `xCodigoPac` set beforehand. Returns false, with nothing rendered, when there
// is no connection or no note with that number; `nota_` is emptied first, so a failed call does
// not keep the previous note.
bool TRelAdmissaoMedica::Prepara()
{
    nota_.clear();
    if (!Dados || !Dados->conexoes().Fatura)
        return false;
    db::Database& banco = *Dados->conexoes().Fatura;
    {
        // The inner block ends this statement before Preenche opens its own on the same
        // connection.
        db::Statement st(banco);
        st.setSql(QStringLiteral("Select * from AdmissaoMedica where indice = :indice"));
        st.param(QStringLiteral("indice")).setValue(indice);
        st.execute();
        if (!st.next())
            return false;
        // Copies the whole row by column name, so that the filling and the signing callback can
        // read the note after the statement is closed.
        for (const db::ColumnInfo& c : st.columns())
            nota_.insert(c.name, st.value(c.name));
        st.close();
    }
    Preenche();
    // The values already sit in the labels and memos, so the report runs without a data set.
    setDataSet(nullptr);
    render();
    return true;
}

// The order matters: captions are cleared, general rules fill them, and the exceptions for single
// boxes and for the `ns` form come later and override. It relies on Prepara having loaded `nota_`
// and tested the connection.
void TRelAdmissaoMedica::Preenche()
{
    namespace d = WS_UNIDADE;
    const auto col = [this](const char* c) { return impint::textoDaColuna(nota_.value(QString::fromLatin1(c))); };
    db::Database& banco = *Dados->conexoes().Fatura;
    // A report prepared a second time would otherwise keep the old text wherever a query below
    // finds no row.
    for (report::Label* l : std::as_const(valores_))
        l->caption.clear();
    // Patient block: the plan registered on the patient, the age at the print date.
    {
        db::Statement st(banco);
        // A patient with several attendances gives several rows, but the columns come from the
        // patient and the plan, so the first row is enough. Because the joins are inner, a patient
        // without a matching plan gives no row and the block stays empty.
        st.setSql(QStringLiteral("SELECT c1.codigopac, p.a_nome, p.nasc, c.a_nome AS A_NOME1 FROM CPS1 C1 "
                                 "INNER JOIN PACIENTE P ON (P.CODIGOPAC=C1.CODIGOPAC) "
                                 "inner join convenio c on (c.convenio=p.convenio) WHERE C1.CODIGOPAC = :CODIGOPAC"));
        st.param(QStringLiteral("CODIGOPAC")).setValue(xCodigoPac.toLongLong());
        st.execute();
        if (st.next()) {
            valores_[QStringLiteral("PACIENTE")]->caption = st.value(QStringLiteral("A_NOME")).toString();
            valores_[QStringLiteral("CONVENIO")]->caption = st.value(QStringLiteral("A_NOME1")).toString();
            const QVariant nasc = st.value(QStringLiteral("NASC"));
            const QDate nascimento = nasc.isNull() ? QDate() : nasc.toDateTime().date();
            valores_[QStringLiteral("NASC")]->caption = nascimento.toString(QStringLiteral("dd/MM/yyyy"));
            // The guard keeps an invalid date away from IdadeAnos; a missing birth date prints age
            // 0 beside an empty date.
            Idade->caption = QString::number(nascimento.isValid() ? IdadeAnos(QDate::currentDate(), nascimento) : 0);
            st.close();
        }
    }
    // The company and user data sets may be closed or empty when the report is made, and their
    // captions then stay blank.
    if (Dados->Empresas && Dados->Empresas->active() && !Dados->Empresas->isEmpty())
        if (db::Field* f = Dados->Empresas->findField(QStringLiteral("RAZAOSOCIAL")))
            valores_[QStringLiteral("EMPRESA")]->caption = f->asString();
    if (Dados->Vendedor && Dados->Vendedor->active() && !Dados->Vendedor->isEmpty())
        valores_[QStringLiteral("USUARIO")]->caption = Dados->Vendedor->field(QStringLiteral("A_NOME")).asString();
    // A null DATA becomes an invalid QDateTime, whose text is empty.
    valores_[QStringLiteral("DATA")]->caption =
        nota_.value(QStringLiteral("DATA")).toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    valores_[QStringLiteral("CODIGOCPS")]->caption = col("CODIGOCPS");
    valores_[QStringLiteral("MEDICOASSIST")]->caption = col("MEDICOASSIST");
    valores_[QStringLiteral("USOMEDICACAO")]->caption = col("USOMEDICACAO");
    // All seven values go into one arg() call, which replaces the markers in a single pass; with
    // chained calls, a value containing "%2" could itself be replaced. The lone "%" after %6 is
    // printed as it stands.
    valores_[QStringLiteral("VITAIS")]->caption = QStringLiteral("FC: %1bpm  FR: %2imp TA: %3mmHg  PAM %4mmHg  T.: %5ºC  "
                                                                 "Sat.O2: %6%  PVC: %7cmH2O")
                                                      .arg(col("FC"), col("FR"), col("TA"), col("PAM"), col("TEMPE"),
                                                           col("SAT"), col("PVC"));
    valores_[QStringLiteral("PDRESP")]->caption = col("PDRESP");
    valores_[QStringLiteral("ABDOME")]->caption = col("ABDOME");
    valores_[QStringLiteral("EXTREMIDADES")]->caption = col("EXTREMIDADES");
    valores_[QStringLiteral("GLASGOW")]->caption =
        QStringLiteral("Glasgow %1  RV %2  RM %3  RO %4").arg(col("S_GLASGOW"), col("S_RV"), col("S_RM"), col("S_RO"));
    valores_[QStringLiteral("ACHADOS")]->caption =
        QStringLiteral("%1  Drenos: %2  Sondas: %3").arg(col("OUTROS_CAT"), col("OUTROS_DRENOS"), col("OUTROS_SONDAS"));
    // The key is the column name given to `secao`, so a new section is filled without a further
    // line here.
    for (auto it = textos_.begin(); it != textos_.end(); ++it)
        it.value()->lines = QStringList{impint::textoDaColuna(nota_.value(it.key()))};

    const QString origem = col("ORIGEM");
    Origem->caption = TextoOrigemAdmissao(origem);
    Destino->caption = TextoDestinoAdmissao(col("DESTINO"));
    // Every box marks exactly when its column is "S"; the free-text boxes when their text is filled.
    for (auto it = Marcas.begin(); it != Marcas.end(); ++it)
        it.value()->enabled = nota_.value(it.key()).toString() == QLatin1String("S");
    // Overrides what the loop set: this mark follows the code in ORIGEM, not a column holding "S".
    Marcas[QStringLiteral("ORIGEM3")]->enabled = origem == QLatin1String("3");
    // One code is spread over three boxes: "2" marks only the second, and a value outside "1" to
    // "3" leaves all three unmarked.
    const QString via = col("VIAAEREA");
    for (const char* c : {"1", "2", "3"})
        Marcas[QStringLiteral("VIAAEREA") + QLatin1String(c)]->enabled = via == QLatin1String(c);
    // These columns hold free text, which the "S" test would leave unmarked, so being filled
    // counts as marked and blanks alone do not.
    Marcas[QStringLiteral("OUTROSEXAM")]->enabled = !col("OUTROSEXAM").trimmed().isEmpty();
    Marcas[QStringLiteral("OUTROS_ANTEC")]->enabled = !col("OUTROS_ANTEC").trimmed().isEmpty();
    Marcas[QStringLiteral("INF_ANAM_OUTROS")]->enabled = !col("INF_ANAM_OUTROS").trimmed().isEmpty();

    // The page of the signed record differs in a few captions.
    RotuloAtendimento->caption = ns ? QStringLiteral("CPS:") : QStringLiteral("Atendimento:");
    if (ns) {
        // The name comes from the note itself here, replacing the one read from the patient's
        // register.
        valores_[QStringLiteral("PACIENTE")]->caption = col("PACNOME");
        Marcas[QStringLiteral("NEOPLASIA")]->enabled = true;
        // This compares texts character by character: "7" clears the destination, "6" keeps it,
        // and "10" would keep it too because "1" sorts before "6".
        if (col("DESTINO").trimmed() > QLatin1String("6"))
            Destino->caption.clear();
    }

    Medico->caption.clear();
    db::Statement st(banco);
    st.setSql(QStringLiteral("SELECT M.A_MEDICOS, M.A_NOME, M.A_CREMEB, M.UFCREMEB, M.A_CPF FROM MEDICOS M "
                             "INNER JOIN USUARIOS U ON (U.MEDICO=M.A_MEDICOS) WHERE U.CODIGO = :USER1"));
    st.param(QStringLiteral("USER1")).setValue(nota_.value(QStringLiteral("USER1")));
    st.execute();
    // Cleared before the row is tested, so that an author without a doctor's record does not leave
    // the previous author's CPF for the signing callback.
    cpfAutor_.clear();
    if (st.next()) {
        cpfAutor_ = st.value(QStringLiteral("A_CPF")).toString();
        Medico->caption = st.value(QStringLiteral("A_NOME")).toString() + QStringLiteral(" CRM: ") +
                          st.value(QStringLiteral("A_CREMEB")).toString() + QStringLiteral(" / ") +
                          st.value(QStringLiteral("UFCREMEB")).toString();
        st.close();
    } else {
        // RelAdmissaoDoAtendimento may already have switched the picture on; a note whose author
        // has no doctor's record is printed without it.
        Assinatura->enabled = false;
    }
}

// Follows the same link from user to doctor as Preenche, then fetches the picture through the
// separate image connection. A null QImage is returned when a connection or the doctor is missing,
// and callers take it as no signature.
QImage RubricaDoAutorAdmissao(int user1)
{
    if (!Dados || !Dados->conexoes().Fatura || !SGBD || !SGBD->Imagens)
        return {};
    const QVariant medico = db::scalar(*Dados->conexoes().Fatura,
                                       QStringLiteral("SELECT M.A_MEDICOS FROM MEDICOS M INNER JOIN USUARIOS U ON "
                                                      "(U.MEDICO=M.A_MEDICOS) WHERE U.CODIGO = :USER1"),
                                       {{QStringLiteral("USER1"), user1}});
    if (medico.isNull())
        return {};
    return ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, medico.toInt(), kRubricaDigitalizada);
}

// The base constructor receives the landscape orientation because it fixes the widths. Setting
// `ns` afterwards is early enough: the layout does not read it, while Preenche and the summary
// callback do so later.
TRelAdmissaoMedicaNS::TRelAdmissaoMedicaNS() : TRelAdmissaoMedica(report::Orientation::Landscape)
{
    ns = true;
}

// Returns null when there is no connection, no note, or the preparation fails. Of several notes
// for one attendance, the one with the lowest INDICE is printed. The caller owns the report, which
// is already rendered.
std::unique_ptr<TRelAdmissaoMedica> RelAdmissaoDoAtendimento(int codigocps, bool ns)
{
    if (!Dados || !Dados->conexoes().Fatura)
        return nullptr;
    db::Statement st(*Dados->conexoes().Fatura);
    st.setSql(QStringLiteral("SELECT a.indice, p.codigopac, a.user1 FROM ADMISSAOMEDICA A "
                             "INNER JOIN CPS1 C ON (C.CODIGOCPS= A.CODIGOCPS) "
                             "INNER JOIN PACIENTE P ON (P.CODIGOPAC=C.CODIGOPAC) "
                             "WHERE A.codigocps = :CODIGOCPS ORDER BY A.INDICE"));
    st.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    st.execute();
    if (!st.next())
        return nullptr;
    std::unique_ptr<TRelAdmissaoMedica> rel =
        ns ? std::make_unique<TRelAdmissaoMedicaNS>() : std::make_unique<TRelAdmissaoMedica>();
    // Both keys are set before Prepara, which looks the note up by `indice` and the patient by
    // `xCodigoPac`.
    rel->indice = st.value(QStringLiteral("INDICE")).toInt();
    rel->xCodigoPac = st.value(QStringLiteral("CODIGOPAC")).toString();
    const int autor = st.value(QStringLiteral("USER1")).toInt();
    st.close();
    // The signature also has to be in place before Prepara, since that call renders and an image
    // set later would miss the pages.
    const QImage rubrica = RubricaDoAutorAdmissao(autor);
    if (!rubrica.isNull()) {
        rel->Assinatura->image = rubrica;
        rel->Assinatura->stretch = false;
        rel->Assinatura->enabled = true;
    }
    if (!rel->Prepara())
        return nullptr;
    return rel;
}

// True only when the outcome is a PDF; every other outcome, failure included, gives false.
bool ImprimeAdmissaoDoAtendimento(int codigocps, const QString& pastaPdf)
{
    SaidaProntuario saida;
    saida.pastaPdf = pastaPdf;
    return EntregaAdmissaoDoAtendimento(codigocps, saida) == DestinoProntuario::Pdf;
}

// A missing or unprepared note is reported as Falhou before anything is delivered. Otherwise
// ownership of the report moves to EntregaImpressaoProntuario, whose result is returned unchanged.
DestinoProntuario EntregaAdmissaoDoAtendimento(int codigocps, const SaidaProntuario& saida)
{
    std::unique_ptr<TRelAdmissaoMedica> rel = RelAdmissaoDoAtendimento(codigocps);
    if (!rel)
        return DestinoProntuario::Falhou;
    return EntregaImpressaoProntuario(std::move(rel), saida, codigocps, QStringLiteral("admissão.pdf"));
}

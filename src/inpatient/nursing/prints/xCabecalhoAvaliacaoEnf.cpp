/*
 * Lays out and fills the title band and page footer of a printed nursing assessment, and supplies
 * the page title and the assessment query. Monta creates the controls and keeps pointers to them
 * in members; Preenche writes through those pointers, so Monta has to run first. Preenche hands
 * the institution block and the patient block to two private methods, one reading the shared
 * company data and the other running its own statement for the attendance. The title is worked out
 * apart, by TituloFichaAvaliacaoEnf, and reaches Preenche as a plain argument.
 */
#include "inpatient/nursing/prints/xCabecalhoAvaliacaoEnf.h"

#include <QImage>

#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "data/xLeitoNoMomento.h"
#include "printing/xCabecalhoInstituicao.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Report.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// A caption and its value, both hidden (width 0) when the value is empty.
void parRotulado(report::Label* rotulo, report::Label* valor, const QString& texto, qreal larguraRotulo,
                 qreal larguraValor)
{
    valor->caption = texto;
    // Both widths are set on each call, so a pair collapsed by one fill regains its full size when
    // a later fill has a value.
    rotulo->geometry.setWidth(texto.isEmpty() ? 0 : report::px(larguraRotulo));
    valor->geometry.setWidth(texto.isEmpty() ? 0 : report::px(larguraValor));
    rotulo->enabled = valor->enabled = !texto.isEmpty();
}

}  // namespace WS_UNIDADE
}  // namespace

// The parameter value "S" overrides both arguments, so front and back then carry the same text.
// Otherwise an empty `titulo` falls back to the default: empty with `verso` true gives "Evolução
// de Enfermagem - Verso".
QString TituloFichaAvaliacaoEnf(const QString& titulo, bool verso)
{
    QString escala;
    BuscaParametro(QStringLiteral("InstTituloEscalaEnfermagem"), escala);
    if (escala == QLatin1String("S"))
        return QStringLiteral("Escala de Enfermagem");
    const QString base = titulo.isEmpty() ? QStringLiteral("Evolução de Enfermagem") : titulo;
    return verso ? base + QStringLiteral(" - Verso") : base;
}

void CabecalhoAvaliacaoEnf::Monta(report::Report& relatorio, const QString& formulario, bool atendente)
{
    using report::px;
    Titulo = relatorio.addBand(report::BandType::Title, px(190));
    Titulo->name = QStringLiteral("TitleBand1");
    Logo = Titulo->add<report::Picture>(QRectF(0, 0, px(90), px(70)));
    Logo->name = QStringLiteral("Logo");
    Logo->stretch = Logo->keepRatio = true;
    RazaoSocial = Titulo->addLabel(QRectF(px(100), 0, px(500), px(17)), {});
    RazaoSocial->name = QStringLiteral("RazaoSocial");
    RazaoSocial->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    Endereco = Titulo->addLabel(QRectF(px(100), px(18), px(500), px(14)), {});
    Endereco->name = QStringLiteral("Endereco");
    Cidade = Titulo->addLabel(QRectF(px(100), px(32), px(500), px(14)), {});
    Cidade->name = QStringLiteral("Cidade");
    RotuloEmail = Titulo->addLabel(QRectF(px(100), px(46), px(73), px(14)), QStringLiteral("E-mail..:"));
    Email = Titulo->addLabel(QRectF(px(173), px(46), px(342), px(14)), {});
    Email->name = QStringLiteral("Email");
    RotuloTelefone = Titulo->addLabel(QRectF(px(100), px(60), px(73), px(14)), QStringLiteral("Telefone:"));
    Telefone = Titulo->addLabel(QRectF(px(173), px(60), px(177), px(14)), {});
    Telefone->name = QStringLiteral("Telefone");
    RotuloCNPJ = Titulo->addLabel(QRectF(px(360), px(60), px(41), px(14)), QStringLiteral("CNPJ:"));
    CNPJ = Titulo->addLabel(QRectF(px(401), px(60), px(150), px(14)), {});
    CNPJ->name = QStringLiteral("CNPJ");
    CodigoBarras = Titulo->add<report::Barcode>(QRectF(px(610), px(18), px(100), px(40)));
    CodigoBarras->name = QStringLiteral("CodigoBarras");

    const qreal largura = relatorio.page.contentWidth();
    // The title spans the page's content width, while the patient rows below use fixed positions
    // that end at 710.
    w_Titulo = Titulo->addLabel(QRectF(0, px(78), largura, px(18)), {});
    w_Titulo->name = QStringLiteral("w_Titulo");
    w_Titulo->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    w_Titulo->alignment = Qt::AlignHCenter;

    // Takes unscaled positions and converts them with px. Rows start 16 apart and are 15 high, so
    // the last one, at 148, ends at 163, inside the band's 190.
    auto linha = [&](qreal x, qreal y, qreal w, const char* nome) {
        report::Label* l = Titulo->addLabel(QRectF(px(x), px(y), px(w), px(15)), {});
        l->name = QString::fromLatin1(nome);
        return l;
    };
    Paciente = linha(0, 100, 460, "Paciente");
    Atendimento = linha(470, 100, 240, "Atendimento");
    // The four cells of this row touch: 230 + 160 = 390, + 200 = 590, + 120 = 710. Widening one
    // means moving those to its right.
    Prontuario = linha(0, 116, 230, "Prontuario");
    Nascimento = linha(230, 116, 160, "Nascimento");
    Idade = linha(390, 116, 200, "Idade");
    Sexo = linha(590, 116, 120, "Sexo");
    Convenio = linha(0, 132, 350, "Convenio");
    CNS = linha(350, 132, 360, "CNS");
    Leito = linha(0, 148, 710, "Leito");
    Titulo->frame.bottom = true;

    Rodape = relatorio.addBand(report::BandType::PageFooter, px(20));
    Rodape->name = QStringLiteral("PageFooterBand1");
    Rodape->frame.top = true;
    Usuario = Rodape->addLabel(QRectF(0, px(3), px(400), px(14)), {});
    Usuario->name = QStringLiteral("Usuario");
    // The prefix is added while printing, so Preenche can store the bare user name without knowing
    // about this flag.
    if (atendente)
        Usuario->onPrint = [](report::TextControl&, QString& t) { t = QStringLiteral("Atendente: ") + t; };
    Formulario = Rodape->addLabel(QRectF(largura - px(200), px(3), px(200), px(14)), formulario);
    Formulario->name = QStringLiteral("Formulario");
    Formulario->alignment = Qt::AlignRight;
}

void CabecalhoAvaliacaoEnf::Preenche(int codigocps, const QDateTime& datahora, const QString& titulo)
{
    w_Titulo->caption = titulo;
    CodigoBarras->text = QString::number(codigocps);
    PreencheEmpresa();
    PreenchePaciente(codigocps, datahora);
    QString usuario;
    if (db::DataSet* v = Dados ? Dados->Vendedor : nullptr; v && v->active() && !v->isEmpty()) {
        // The nickname wins, and A_NOME is used when APELIDO is absent or blank after trimming.
        // Testing the field pointers lets a user dataset without one of these columns pass.
        if (db::Field* f = v->findField(QStringLiteral("APELIDO")))
            usuario = f->asString().trimmed();
        if (db::Field* f = v->findField(QStringLiteral("A_NOME")); usuario.isEmpty() && f)
            usuario = f->asString().trimmed();
    }
    // Assigned even when no user was found, so a name from an earlier fill does not stay in the
    // footer.
    Usuario->caption = usuario;
}

void CabecalhoAvaliacaoEnf::PreencheEmpresa()
{
    using namespace WS_UNIDADE;
    RazaoSocial->caption = DaEmpresaEscalas("RAZAOSOCIAL").trimmed();
    Endereco->caption = DaEmpresaEscalas("ENDERECO").trimmed();
    Cidade->caption = DaEmpresaEscalas("CIDADE").trimmed();
    // The value is trimmed before the emptiness test in parRotulado, so a field holding just
    // blanks hides its caption too. The widths repeat those given in Monta and must change
    // together with them.
    parRotulado(RotuloEmail, Email, DaEmpresaEscalas("EMAIL").trimmed(), 73, 342);
    parRotulado(RotuloTelefone, Telefone, DaEmpresaEscalas("TELEFONE").trimmed(), 73, 177);
    parRotulado(RotuloCNPJ, CNPJ, DaEmpresaEscalas("CNPJ").trimmed(), 41, 150);
    // Cleared before the checks, so a company without a logo does not keep the picture loaded by
    // an earlier fill.
    Logo->clear();
    if (Dados && Dados->Empresas && Dados->Empresas->active() && !Dados->Empresas->isEmpty())
        if (db::Field* f = Dados->Empresas->findField(QStringLiteral("LOGO")); f && !f->isNull())
            Logo->loadFromData(f->asBytes());
}

// Needs Dados to be set, since both the connection and the transaction come from it.
void CabecalhoAvaliacaoEnf::PreenchePaciente(int codigocps, const QDateTime& datahora)
{
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* t = Dados->conexoes().TransFatura;
    // Read apart from the shared patient and plan lists, which stay where they stood.
    db::Statement q(banco, t);
    // Columns are read by position below because MATRICULA and A_NOME each occur twice: index 1 is
    // the attendance's MATRICULA and 6 the patient's, 3 is the patient's name and 9 the plan's.
    // Reordering the list means renumbering the reads. The left join keeps an attendance that has
    // no plan.
    q.setSql(QStringLiteral("SELECT C.A_DATAFAT, C.MATRICULA, P.CODIGOPAC, P.A_NOME, P.NASC, P.SEXO, P.MATRICULA,\n"
                            "P.CARTAO, P.PRONTUARIO, V.A_NOME\n"
                            "FROM CPS1 C JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC)\n"
                            "LEFT JOIN CONVENIO V ON (V.CONVENIO = C.CONVENIO)\n"
                            "WHERE C.CODIGOCPS = :CODIGOCPS"));
    q.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    q.execute();
    Atendimento->caption = QStringLiteral("Atendimento: ") + QString::number(codigocps);
    // Emptied first, so that when the attendance is not found the previous patient's data does not
    // remain. Atendimento comes from the argument and Leito is rewritten below, so neither is in
    // the list.
    for (report::Label* l : {Paciente, Prontuario, Nascimento, Idade, Sexo, Convenio, CNS})
        l->caption.clear();
    if (q.next()) {
        auto s = [&q](int i) { return q.value(i).toString().trimmed(); };
        const QDate nascimento = q.value(4).toDate();
        Paciente->caption = QStringLiteral("Paciente: ") + s(3);
        // Joins the patient code and, if filled, PRONTUARIO: code 120 with "A7" gives "Prontuário:
        // 120 A7", and without it "Prontuário: 120".
        Prontuario->caption = QStringLiteral("Prontuário: ") + s(2) + (s(8).isEmpty() ? QString() : QStringLiteral(" ") + s(8));
        Nascimento->caption =
            QStringLiteral("Nasc.: ") + (nascimento.isValid() ? nascimento.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        // The age is worked out from A_DATAFAT and the birth date, not from the day of printing.
        Idade->caption = QStringLiteral("Idade: ") + IdadeImpressao(q.value(0).toDate(), nascimento);
        Sexo->caption = QStringLiteral("Sexo: ") + s(5);
        Convenio->caption = QStringLiteral("Convenio: ") + s(9);
        // The first filled value wins: the attendance's MATRICULA, then the patient's MATRICULA,
        // then CARTAO.
        const QString cns = !s(1).isEmpty() ? s(1) : !s(6).isEmpty() ? s(6) : s(7);
        CNS->caption = QStringLiteral("CNS: ") + cns;
        q.close();
    }
    // The bed the patient was in when assessed.
    const LeitoMomento leito = LeitoNoMomento(banco, t, codigocps, datahora);
    // Stands when no bed is found for that moment; otherwise ward and bed are joined by a comma
    // without a space.
    QString textoLeito = QStringLiteral("Leito de Observação");
    if (leito.encontrado)
        textoLeito = leito.nomeAla.trimmed() + QStringLiteral(",") + leito.nomeLeito.trimmed();
    Leito->caption = QStringLiteral("Ala/Leito: ") + textoLeito;
}

// Returned closed: the caller sets INDICE before opening it.
db::DataSet* CriaEvolAvaliacaoEnf()
{
    auto* evol = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    evol->sql() = QStringLiteral("select * from AVALIACAOENF\nWHERE INDICE = :INDICE\nORDER BY DATAHORA DESC");
    return evol;
}

bool ReabreEvolAvaliacaoEnf(db::DataSet& evol)
{
    // Closing first makes open run the query again, with the INDICE now set, instead of keeping
    // the rows already fetched.
    evol.close();
    evol.open();
    return !evol.isEmpty();
}

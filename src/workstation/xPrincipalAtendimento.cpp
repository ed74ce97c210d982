// The current attendance: the pick that every list (and the pickers of other subsystems)
// follows, the patient panel with the photo and the last vital signs, the loading of the
// attendance for a desk, the patient information behind the photo, and the way back to
// the lists.
#include <QApplication>
#include <QDate>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

#include "core/xRotinasDatas.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xFotoPaciente.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Background.h"
#include "platform/db/Values.h"
#include "platform/ui/Dialogs.h"
#include "data/xFichaQuestionario.h"
#include "workstation/xPrincipal.h"

// Turns a chosen row of a list into the current attendance and keeps the rest of the window in
// step with it. A row is first copied into a plain value; picking that value sets the texts,
// positions Dados->Paciente and stores the attendance in pacienteatual. The photo depends on the
// positioned patient and the vital signs on both, so those steps must come first. Opening a desk
// later brings CPS1 and the health plan to the same attendance, and the way back refreshes the
// list on show. An empty NomePaciente is the mark that nothing has been picked.
TPrincipal::EscolhaAtendimento TPrincipal::EscolhaDaLinha(db::DataSet& d, ListaAtendimento lista,
                                                         const QString& campoNome)
{
    // The codes and texts are copied out of the row, so the pick still holds after the list moves
    // or is reopened.
    EscolhaAtendimento e;
    e.lista = lista;
    e.nome = d.field(campoNome).asString();
    e.codigocps = d.field(QStringLiteral("CODIGOCPS")).asLargeInt();
    e.codigopac = d.field(QStringLiteral("CODIGOPAC")).asLargeInt();
    // Without a birth date the hint is just "Nasc:" with nothing after it.
    const db::Field& nasc = d.field(QStringLiteral("NASC"));
    e.dica = QStringLiteral("Nasc:") +
             (nasc.isNull() ? QString() : nasc.asDateTime().toString(QStringLiteral("dd/MM/yyyy")));
    return e;
}

namespace {
namespace WS_UNIDADE {

const QString SemPaciente = QStringLiteral("Favor Selecionar algum paciente primeiro");

// Heart rate out of range for the age in whole years.
bool fcForaDaFaixa(int idade, int fc)
{
    // Both limits belong to the normal range. At 1 year 160 passes and 161 is out; at 5 years 65
    // is out because it is below 70.
    const auto [baixo, alto] = idade <= 1 ? std::pair{80, 160} : idade <= 10 ? std::pair{70, 120} : std::pair{60, 100};
    return fc < baixo || fc > alto;
}

// Respiratory rate against the range for the age in whole years, limits included: at 13 years 20
// passes and 22 is out.
bool frForaDaFaixa(int idade, int fr)
{
    // The first matching age wins, so the bands must stay in ascending order. An age of 3 gives 24
    // to 40, an age of 4 gives 22 to 34.
    const auto [baixo, alto] = idade < 1    ? std::pair{30, 60}
                               : idade <= 3  ? std::pair{24, 40}
                               : idade <= 6  ? std::pair{22, 34}
                               : idade <= 12 ? std::pair{18, 30}
                                             : std::pair{12, 20};
    return fr < baixo || fr > alto;
}

// Sets the colour on every call, alert or white, so a red left by the previous patient does not
// stay on a normal value.
void mostraSinal(QLabel* rotulo, const QString& texto, bool vermelho)
{
    // Works on a copy of the label's own palette, so only the text colour changes and its other
    // roles are kept.
    QPalette p = rotulo->palette();
    // The alert's red as it reads on the panel the value is shown on.
    const QColor fundo = rotulo->parentWidget() ? rotulo->parentWidget()->palette().color(QPalette::Window)
                                                : p.color(QPalette::Window);
    p.setColor(QPalette::WindowText, vermelho ? ui::readableAlertOn(fundo) : QColor(Qt::white));
    rotulo->setPalette(p);
    rotulo->setText(texto);
}

// A null becomes an empty text and not "0", so a sign that was not measured is not shown as a
// measured zero.
QString inteiro(const QVariant& v)
{
    return v.isNull() ? QString() : QString::number(db::values::toLargeInt(v));
}

// A waiting cursor for the time of a pick.
struct Ampulheta {
    // Qt keeps override cursors on a stack, so each set needs one restore. Tying the restore to
    // the destructor keeps the pair complete when the pick ends with an exception.
    explicit Ampulheta(bool ligada) : ligada_(ligada)
    {
        if (ligada_)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Ampulheta()
    {
        if (ligada_)
            QApplication::restoreOverrideCursor();
    }
    bool ligada_;
};

}  // namespace WS_UNIDADE
}  // namespace

// Makes the pick the current attendance. The lists hand over the value built by EscolhaDaLinha;
// from here on the other methods read pacienteatual and Dados->Paciente, not the list's row.
void TPrincipal::EscolheAtendimento(const EscolhaAtendimento& escolha)
{
    using namespace WS_UNIDADE;
    // The wait cursor is shown for the inpatient list alone and lasts until the method returns.
    const Ampulheta ampulheta(escolha.lista == ListaAtendimento::Internados);
    NomePaciente->setText(escolha.nome + QStringLiteral(", Atendimento:") + QString::number(escolha.codigocps));
    PanelPaciente->setToolTip(escolha.dica);
    // Must come before the photo: ObtemImagemPac takes the patient from Dados->Paciente and not
    // from the pick.
    Dados->FixaPaciente(QString::number(escolha.codigopac));
    ObtemImagemPac(ImageFoto);
    // Must be set before the vital signs are asked for, because their query binds pacienteatual.
    pacienteatual = int(escolha.codigocps);
    switch (escolha.lista) {
    case ListaAtendimento::Internados:
    case ListaAtendimento::Leitos:
    case ListaAtendimento::Emergencia:
    case ListaAtendimento::Consultorio:
        MostraUltimoSinaisVitais();
        // The hook is optional and may be unset, so it is tested before the call.
        if (MarcaAtalhos)
            MarcaAtalhos();
        break;
    case ListaAtendimento::Antigos:
    case ListaAtendimento::Interconsulta:
        break;
    }
}

// Shows the newest vital signs of pacienteatual, red where a value is out of range for the age of
// the patient held in Dados->Paciente. Both must already point to the same person.
void TPrincipal::MostraUltimoSinaisVitais()
{
    using namespace WS_UNIDADE;
    db::DataSet& paciente = *Dados->Paciente;
    // Stays null when the patient dataset is closed or empty or has no such field, so the age is
    // worked out just from a birth date that can be read.
    const db::Field* nasc = paciente.active() && !paciente.isEmpty() ? paciente.findField(QStringLiteral("NASC")) : nullptr;
    const int idade = nasc && !nasc->isNull() ? IdadeAnos(QDate::currentDate(), nasc->asDate()) : 0;

    // The newest record supplies all five values. One that is null there shows blank and is not
    // filled from an older record, so the panel does not mix measurements of different times.
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT FIRST 1 TEMPERATURA, FC, FR, PAS, PAD FROM EVOLUCAOENF\n"
                            "WHERE CODIGOCPS = :CODIGOCPS AND TIPO = '7' AND CONTEUDO = 'SINAIS VITAIS'\n"
                            "ORDER BY DATAHORA DESC"));
    q.param(QStringLiteral("CODIGOCPS")).setValue(pacienteatual);
    q.execute();
    // Without any record the four labels are emptied; otherwise the signs of the patient picked
    // before would remain on the panel.
    if (!q.next()) {
        for (QLabel* l : {w_Temperatura, w_FC, w_FR, w_pressao})
            l->clear();
        return;
    }
    // The values are taken out before the statement is closed, as the lines below no longer have
    // its row.
    const QVariant temperatura = q.value(0), fc = q.value(1), fr = q.value(2), pas = q.value(3), pad = q.value(4);
    q.close();
    const double t = temperatura.isNull() ? 0 : db::values::toDouble(temperatura);
    // Red starts above 37.0: 37.0 is white and 37.1 is red. The decimal sign follows the default
    // locale, and a low temperature gets no alert.
    mostraSinal(w_Temperatura, temperatura.isNull() ? QString() : QLocale().toString(t, 'f', 1),
                !temperatura.isNull() && t > 37.0);
    mostraSinal(w_FC, inteiro(fc), !fc.isNull() && fcForaDaFaixa(idade, fc.toInt()));
    mostraSinal(w_FR, inteiro(fr), !fr.isNull() && frForaDaFaixa(idade, fr.toInt()));
    // Written as "120 X 80". The pressure is not checked against a range, so it is shown in white.
    mostraSinal(w_pressao, inteiro(pas) + QStringLiteral(" X ") + inteiro(pad), false);
}

// Puts the photo of the patient in Dados->Paciente on the given label. tipoFotoPac_ remembers
// whose photo was last asked for, which saves reading the image database again for the same
// patient.
void TPrincipal::ObtemImagemPac(QLabel* destino)
{
    db::DataSet& paciente = *Dados->Paciente;
    // With no patient the code is 0, and the rest runs with that value.
    const qint64 codigopac =
        paciente.active() && !paciente.isEmpty() ? paciente.field(QStringLiteral("CODIGOPAC")).asLargeInt() : 0;
    const QString tipo = TipoImagemPaciente(codigopac);
    // The photo of this patient was read already: the one the panel shows serves.
    if (tipo == tipoFotoPac_) {
        // Another label gets the picture already on the panel; the panel itself needs nothing.
        if (destino != ImageFoto)
            destino->setPixmap(ImageFoto->pixmap());
        return;
    }
    tipoFotoPac_ = tipo;
    try {
        const std::optional<QByteArray> jpeg =
            FotoPaciente(SGBD ? SGBD->Imagens : nullptr, SGBD ? SGBD->TransImagens : nullptr, codigopac);
        // Three answers are told apart: no value shows Image3, an empty one clears the label, and
        // bytes are decoded as JPEG. Bytes that do not decode leave the label unchanged.
        if (!jpeg) {
            destino->setPixmap(Image3);
        } else if (jpeg->isEmpty()) {
            destino->clear();
        } else {
            QImage imagem;
            if (imagem.loadFromData(*jpeg, "JPEG"))
                destino->setPixmap(QPixmap::fromImage(imagem));
        }
    } catch (...) {
        // A photo that cannot be read leaves the picture as it was.
    }
}

// Prepares the shared datasets for a desk about to open. It returns false, with nothing changed,
// when no attendance has been picked.
bool TPrincipal::CarregaAtendimentoAtual(bool questionario)
{
    if (NomePaciente->text().isEmpty())
        return false;
    AreaCentral->setCurrentWidget(AreaMDI);
    db::DataSet& cps1 = *Dados->CPS1;
    Dados->PosicionaNaChave(cps1, pacienteatual);
    // The patient is taken from the CPS1 row just found. When no row was found, an empty code is
    // passed instead.
    Dados->FixaPaciente(cps1.isEmpty() ? QString() : cps1.field(QStringLiteral("CODIGOPAC")).asString());
    db::DataSet& convenio = *Dados->Convenio;
    if (!cps1.isEmpty() && !cps1.field(QStringLiteral("CONVENIO")).isNull()) {
        if (!convenio.active())
            convenio.open();
        const QVariant plano = cps1.field(QStringLiteral("CONVENIO")).value();
        // The lookup is skipped when the plan dataset is already on the right row. The test for
        // empty comes first so that no field is read without a row.
        if (convenio.isEmpty() || convenio.field(QStringLiteral("CONVENIO")).asLargeInt() != plano.toLongLong())
            convenio.locate(QStringLiteral("CONVENIO"), plano);
    }
    // Which kind of desk was opened last: a questionnaire (0) or any other (1).
    LabelTopo->setProperty("Tag", questionario ? 0 : 1);
    return true;
}

// Gathers the registration data of the current attendance's patient into plain texts and hands
// them to the information window through its hook.
void TPrincipal::ImageFotoClick()
{
    using namespace WS_UNIDADE;
    if (NomePaciente->text().isEmpty()) {
        ui::Dialogs::information(SemPaciente);
        return;
    }
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // The plan is joined with LEFT JOIN, so a patient without one is still found and NOMECONVENIO
    // is null.
    q.setSql(QStringLiteral(
        "SELECT P.CODIGOPAC, P.A_NOME, P.SEGURADO, P.SEXO, P.IDENTIDADE, P.MATRICULA, P.NASC, P.ENDERECO, P.NUMERO,\n"
        "P.COMPLEMENTO, P.BAIRRO, P.TELEFONE, P.CELULAR, P.CIDADE, P.UF, CV.A_NOME AS NOMECONVENIO, P.GAVETA,\n"
        "P.GAVETA1, P.PLANO, P.EMAIL, C.A_DATAFAT\n"
        "FROM CPS1 C INNER JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC)\n"
        "LEFT JOIN CONVENIO CV ON (CV.CONVENIO = P.CONVENIO)\n"
        "WHERE C.CODIGOCPS = :CODIGOCPS"));
    q.param(QStringLiteral("CODIGOCPS")).setValue(pacienteatual);
    q.execute();
    if (!q.next())
        return;
    // Reads from the open statement by reference, so it can be used only until q.close() below.
    auto texto = [&q](const char* coluna) { return q.value(QString::fromLatin1(coluna)).toString(); };
    auto presente = [](const QString& t) { return !t.trimmed().isEmpty(); };
    TextosInformePaciente t;
    t.w_CodigoPacVV = inteiro(q.value(QStringLiteral("CODIGOPAC")));
    t.NomePaciente = texto("A_NOME");
    t.Titular = texto("SEGURADO");
    t.Matricula = texto("MATRICULA");
    const QVariant nasc = q.value(QStringLiteral("NASC"));
    if (!nasc.isNull()) {
        t.Nasc = nasc.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
        // The age is reckoned at the date of the attendance, and at today's date only when that
        // one is null.
        const QVariant atendimento = q.value(QStringLiteral("A_DATAFAT"));
        t.wIdade = IdadeExtenso(atendimento.isNull() ? QDate::currentDate() : atendimento.toDateTime().date(),
                                nasc.toDateTime().date());
    }
    if (presente(texto("SEXO")))
        t.Sexo = QStringLiteral("Sexo: ") + texto("SEXO");
    t.Convenio = texto("NOMECONVENIO");
    // Blank parts keep their commas: "Rua A", "10", no complement and "Centro" give "Rua A, 10, ,
    // Centro".
    if (presente(texto("ENDERECO")))
        t.Endereco = texto("ENDERECO").trimmed() + QStringLiteral(", ") + texto("NUMERO").trimmed() +
                     QStringLiteral(", ") + texto("COMPLEMENTO").trimmed() + QStringLiteral(", ") + texto("BAIRRO");
    t.w_Plano = texto("PLANO");
    t.w_p1 = inteiro(q.value(QStringLiteral("GAVETA")));
    t.w_P2 = inteiro(q.value(QStringLiteral("GAVETA1")));
    // One of the two is enough, so a state without a city reads "/SP".
    if (presente(texto("CIDADE")) || presente(texto("UF")))
        t.CidadeUF = texto("CIDADE") + QStringLiteral("/") + texto("UF");
    const QString codigopac = t.w_CodigoPacVV;
    q.close();
    // The patient dataset is positioned before the window opens, so that both speak of the same
    // person.
    Dados->FixaPaciente(codigopac);
    if (MostraInformePaciente())
        MostraInformePaciente()(this, t);
}

// Goes back to the lists, or from the lists to the open desks. The Tag read at the end is the one
// CarregaAtendimentoAtual writes; it counts only once set, because an unset property would also
// read as 0, the value for a questionnaire.
void TPrincipal::CasaClick()
{
    // Runs before the lists are read again below, so anything it stores can already appear in
    // them.
    if (PostaDesks)
        PostaDesks();
    if (MarcaAtalhos)
        MarcaAtalhos();
    // A child widget does not paint its Window colour by itself, so without this the new colour
    // would not show.
    PanelEscolhePaciente->setAutoFillBackground(true);
    QPalette p = PanelEscolhePaciente->palette();
    p.setColor(QPalette::Window, QColor(0xD6, 0xE6, 0xF8));   // 16312022
    PanelEscolhePaciente->setPalette(p);
    Ciclico->hide();
    if (!AreaMDI->subWindowList().isEmpty()) {
        // With desks open the button works as a switch: lists to desks, and desks to lists. The
        // cast gives both branches one pointer type.
        AreaCentral->setCurrentWidget(AreaCentral->currentWidget() == PanelPrincipal ? static_cast<QWidget*>(AreaMDI)
                                                                                      : PanelPrincipal);
        LabelTopo->setText(QStringLiteral("Assitência Profissional"));
    } else {
        // No desk is open: the lists are all there is to show.
        AreaCentral->setCurrentWidget(PanelPrincipal);
    }
    // Only the list of the active tab is read again; the inpatient one just when it was open
    // already.
    if (abaAtiva(PaginaAmbulatorio))
        RecarregaConsultorio();
    else if (abaAtiva(TabEmergencia))
        RecarregaEmergencia();
    else if (abaAtiva(TabListaInternados) && LeitoPac && LeitoPac->active())
        ReabreLeitoPac();   // back from a desk that may have admitted someone
    db::DataSet& cps1 = *Dados->CPS1;
    // Moves CPS1 only when it is open and stands on another attendance, which spares a needless
    // read.
    if (cps1.active() && (cps1.isEmpty() || cps1.field(QStringLiteral("CODIGOCPS")).asLargeInt() != pacienteatual))
        Dados->PosicionaNaChave(cps1, pacienteatual);
    // The questionnaire sheet opened last follows the current attendance.
    if (LabelTopo->property("Tag").toInt() == 0 && LabelTopo->property("Tag").isValid() && FichaProntuario().Instancia)
        if (FichaQuestionario* ficha = FichaProntuario().Instancia())
            ficha->AbrirTabela();
}

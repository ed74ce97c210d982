// The book's shortcuts from the current appointment: its audit (the stamps in the shared
// stamp box, or the appointment's own window for the companies of kind "4", then its
// change history when the installation keeps one), the electroencephalogram sheet and the
// procedure authorization form; the patient registry from the appointment's patient, and
// the attendance made from the appointment.
#include <QAction>
#include <QMenu>

#include "core/xMostraAuditoria.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "data/xAcessos.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "registry/Pacientes.h"
#include <QMdiSubWindow>
#include <QPushButton>
#include "platform/report/Label.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"
#include "reception/agenda/xAuditMarcacao.h"
#include "reception/agenda/xAuditoriaMarcacao.h"
#include "reception/xFicha_AutorizaProcedimento.h"
#include "reception/xFicha_ECG.h"
#include "reception/agenda/xRegMarcacao.h"

// Returns a reference to one shared slot, so the application can assign the function that supplies
// the footer and the printing code can read it. Being local to the function, it is built on the
// first call and doesn't depend on the initialization order of other files.
std::function<RodapeFichasMarcacao()>& TextoRodapeFichasMarcacao()
{
    static std::function<RodapeFichasMarcacao()> texto;
    return texto;
}

namespace {

// Without an installed provider the sheets get a default footer instead of a call to an empty
// function, which would throw.
RodapeFichasMarcacao rodape()
{
    return TextoRodapeFichasMarcacao() ? TextoRodapeFichasMarcacao()() : RodapeFichasMarcacao{};
}

}  // namespace

void TRegMarcacao::montaAtalhos()
{
    ui::connect(FichadeEGC1, &QAction::triggered, this, [this] { FichadeEGC1Click(); });
    ui::connect(AutorizaodeProcedimento1, &QAction::triggered, this, [this] { AutorizaodeProcedimento1Click(); });
    ui::connect(AlterarFichadoPaciente1, &QAction::triggered, this, [this] { AlterarFichadoPaciente1Click(); });
    ui::connect(IrparaocadastrodoPaciente1, &QAction::triggered, this, [this] { IrparaocadastrodoPaciente1Click(); });
    ui::connect(IncluirFichadePaciente1, &QAction::triggered, this, [this] { IncluirFichadePaciente1Click(); });
    // Makes this form's own eventFilter see the events of the patient code box.
    r_CodigoPac->installEventFilter(this);
}

// Opens the current appointment's patient for change and gives the screen to the registry. The
// patient is fixed before the registry opens, and the book closes only once the registry did open,
// so a refusal along the way leaves the user where he was.
void TRegMarcacao::AlterarFichadoPaciente1Click()
{
    // The destructor closes both menus on whichever path leaves the method, early returns and
    // exceptions included. It is declared first so that it covers them all.
    struct FechaMenus {
        TRegMarcacao& f;
        ~FechaMenus()
        {
            f.PopupMenu2->close();
            f.PopupMenu1->close();
        }
    } fecha{*this};
    db::DataSet& m = *Dados->Marcacao;
    // A closed or empty agenda and an appointment without a patient code all end as 0, and one
    // message serves them.
    const qint64 codigopac = m.active() && !m.isEmpty() ? m.field(QStringLiteral("CODIGOPAC")).asLargeInt() : 0;
    if (codigopac == 0) {
        ui::Dialogs::error(QStringLiteral("Registro sem Codigo do Paciente"));
        return;
    }
    if (!VerificaAcesso(QStringLiteral("Pacientes"), 0, 0, -1, QStringLiteral("F")))
        return;
    Dados->FixaPaciente(QString::number(codigopac));
    TCad_Pacientes* cadastro = AbreCad_Pacientes({.incluir = false, .voltar = QStringLiteral("RegMarcacao"),
                                                  .codigopac = int(codigopac)});
    if (!cadastro)
        return;
    cadastro->w_Voltar->setText(QStringLiteral("RegMarcacao"));
    // The registry takes the screen: the book's window closes (it is kept for the return).
    if (janela_)
        janela_->close();
    else
        close();
}

// Opens the registry for viewing and fixes the patient afterwards, the reverse of the order in
// AlterarFichadoPaciente1Click. With no current appointment an empty code is passed on.
void TRegMarcacao::IrparaocadastrodoPaciente1Click()
{
    db::DataSet& m = *Dados->Marcacao;
    AbreCad_Pacientes({.incluir = false, .soMostra = true, .voltar = QString()});
    Dados->FixaPaciente(m.active() && !m.isEmpty() ? m.field(QStringLiteral("CODIGOPAC")).asString() : QString());
}

// An appointment still being inserted is saved before moving on. A row that is merely being edited
// is not posted here.
void TRegMarcacao::IncluirFichadePaciente1Click()
{
    db::DataSet& m = *Dados->Marcacao;
    if (m.state() == db::State::Insert)
        m.post();
    SpeedButton5Click();
}

// Finds the attendance made from the current appointment, positions CPS1 on it and returns its
// code. The result is 0 when there is no appointment, when no attendance qualifies or when CPS1
// ends up empty. If several qualify, the lowest CODIGOCPS is taken, since the query is ordered and
// only its first row is read.
int TRegMarcacao::BuscaCPSMarcacao()
{
    db::DataSet& m = *Dados->Marcacao;
    if (!m.active() || m.isEmpty())
        return 0;
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // IS DISTINCT FROM also keeps the rows whose CODIGOPLA is null; a plain "<> 3" would drop
    // them.
    q.setSql(QStringLiteral("SELECT CODIGOCPS FROM CPS1 WHERE MARCACAO = :NUMERO AND CODIGOPLA IS DISTINCT FROM 3 "
                            "ORDER BY CODIGOCPS"));
    q.param(QStringLiteral("NUMERO")).setValue(m.field(QStringLiteral("NUMERO")).asInteger());
    q.execute();
    if (!q.next())
        return 0;
    const int codigocps = q.value(0).toInt();
    q.close();
    Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
    return Dados->CPS1->isEmpty() ? 0 : Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger();
}

// Shows one of two audit views according to the company's kind and then, if LogMarcacao is "S",
// the change history. The windows run modally, so the history appears after the first one is
// closed.
void TRegMarcacao::BotaoAuditoriaClick()
{
    db::DataSet& m = *Dados->Marcacao;
    if (!m.active() || m.isEmpty())
        return;
    // A stamp column that the agenda's query doesn't bring is passed on as empty text.
    const auto texto = [&m](const char* campo) {
        const db::Field* f = m.findField(QString::fromLatin1(campo));
        return f ? f->asString() : QString();
    };
    // A closed company dataset or a missing TIPOEMPRESA column leads to the stamp box, the same as
    // any kind other than "4".
    const db::Field* tipo = Dados->Empresas->active() ? Dados->Empresas->findField(QStringLiteral("TIPOEMPRESA")) : nullptr;
    if (!tipo || tipo->asString() != QLatin1String("4")) {
        // Without any stamp the box says so and stops here.
        MostraAuditoria(texto("CODIGO"), texto("USER2"), texto("DATAUSER1"), texto("DATAUSER2"), texto("IP"),
                        texto("VERSAO"), texto("IP1"), texto("VERSAO1"));
    } else {
        if (!AuditoriaMarcacao)
            AuditoriaMarcacao = std::make_unique<TAuditoriaMarcacao>(*Dados, this);
        ui::Modal::exec(*AuditoriaMarcacao);
    }
    if (parametro("LogMarcacao") == QLatin1String("S")) {
        if (!AuditMarcacao)
            AuditMarcacao = std::make_unique<TAuditMarcacao>(*Dados, this);
        ui::Modal::exec(*AuditMarcacao);
    }
}

void TRegMarcacao::FichadeEGC1Click()
{
    db::DataSet& m = *Dados->Marcacao;
    if (!m.active() || m.isEmpty())
        return;
    // The patient is fixed before the sheet is shown, as the sheet receives nothing of the
    // appointment from here except its footer.
    Dados->FixaPaciente(m.field(QStringLiteral("CODIGOPAC")).asString());
    PopupMenu2->close();
    if (!Ficha_ECG)
        Ficha_ECG = std::make_unique<TFicha_ECG>();
    const RodapeFichasMarcacao r = rodape();
    Ficha_ECG->w_Rodape1->caption = r.nomeEmpresa + QStringLiteral(" - ") + r.site;
    Ficha_ECG->preview();
}

void TRegMarcacao::AutorizaodeProcedimento1Click()
{
    db::DataSet& m = *Dados->Marcacao;
    if (!m.active() || m.isEmpty())
        return;
    if (!Ficha_AutorizaProcedimento)
        Ficha_AutorizaProcedimento = std::make_unique<TFicha_AutorizaProcedimento>();
    TFicha_AutorizaProcedimento& f = *Ficha_AutorizaProcedimento;
    // The form is kept between uses, so the fields of the previous appointment have to be replaced
    // before each preview.
    f.Numero = m.field(QStringLiteral("NUMERO")).value();
    f.TipoExame = TIPOEXAMEREL;
    // Group and code are joined without a separator: "01", "12345678" and the procedure's name
    // give "0112345678 - " followed by the name.
    f.w_NomePrincipal->caption = m.field(QStringLiteral("GRUPOSUS")).asString() + m.field(QStringLiteral("CODIGOAMB")).asString() +
                                 QStringLiteral(" - ") + m.field(QStringLiteral("A_NOME1")).asString();
    const RodapeFichasMarcacao r = rodape();
    f.w_Rodape1->caption = r.nomeEmpresa;
    f.w_Rodape2->caption = r.site;
    f.preview();
}

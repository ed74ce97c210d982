// The patient of the attendance: the keys of the patient code, the patient list, a new
// patient in the registry and the patient's basic data.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/xRotinasDatas.h"
#include "data/agenda/xAgendaComum.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "data/xDadosConexoes.h"
#include "data/xDigital.h"
#include "data/xGanchosPrincipal.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Modal.h"
#include "platform/util/IniFile.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/xPacDados.h"
#include "registry/Pacientes.h"
#include "registry/xConsultaListaPac.h"

using agenda::Parametro;

// Returns true for the keys it deals with, Enter and Space, and false for the rest. Enter only
// moves the focus on; Space offers the last patient registered here.
bool TCad_CPS::w_PacienteKeyPress(int tecla)
{
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        focusNextChild();
        return true;
    }
    if (tecla != Qt::Key_Space)
        return false;
    db::DataSet& cps = *Dados->CPS1;
    // The patient registered here last: the generator's newest may be another
    // workstation's patient, registered a moment ago for someone else.
    const qint64 ultimo = UltimoPacienteIncluido();
    // Three conditions guard the fill: the header is in edit, it has no patient yet and a patient
    // was registered here. With code 0 and a last patient 1520, Space writes 1520; with 87 already
    // chosen, 87 stays.
    if (editando(cps) && cps.field(QStringLiteral("CODIGOPAC")).asLargeInt() == 0 && ultimo > 0)
        cps.field(QStringLiteral("CODIGOPAC")).setValue(ultimo);
    // Space counts as handled even when nothing was filled in.
    return true;
}

// F1 opens the patient list through SB2Click and Scroll Lock reads a finger; both return true even
// when the state of the header makes them do nothing.
bool TCad_CPS::w_PacienteKeyDown(int tecla)
{
    db::DataSet& cps = *Dados->CPS1;
    if (tecla == Qt::Key_F1) {
        if (cps.state() != db::State::Browse)
            SB2Click();
        return true;
    }
    if (tecla != Qt::Key_ScrollLock)
        return false;
    // The reader needs both the LeitorBiométrico parameter filled in and "S" in the user's ini
    // file. IniUser is tested before it is read because it may be null.
    const bool leitor = !Parametro(QStringLiteral("LeitorBiométrico")).isEmpty() && IniUser &&
                        IniUser->readString(QStringLiteral("main"), QStringLiteral("leitordigital")) == QLatin1String("S");
    if (!leitor || !editando(cps))
        return true;
    // An unknown finger leaves the patient as it was.
    bool numero = false;
    const qint64 codigopac = IdentificaDigital(ModelosDigitais(QStringLiteral("PACIENTE"))).toLongLong(&numero);
    if (numero && codigopac > 0)
        cps.field(QStringLiteral("CODIGOPAC")).setValue(codigopac);
    return true;
}

// Starts a new patient in the registry, passing "Cad_CPS" as the screen to come back to.
void TCad_CPS::SB3Click()
{
    priv->w_Paciente->setFocus();
    if (Consulta)
        Consulta->w_Busca->clear();
    AbreCad_Pacientes({.incluir = true, .voltar = QStringLiteral("Cad_CPS")});
}

// While the list is open, the registry's w_Voltar holds "Cad_CPS". It is cleared on the way out,
// except when the user goes on to register a patient.
void TCad_CPS::SB2Click()
{
    if (!ConsultaListaPac)
        CriaConsultaListaPac();
    if (Cad_Pacientes)
        Cad_Pacientes->w_Voltar->setText(QStringLiteral("Cad_CPS"));
    db::DataSet& cps = *Dados->CPS1;
    if (editando(cps)) {
        // Cleared first because it is tested after the list closes: a "Cancelou" left from an
        // earlier use would discard a valid choice.
        StatusInclusao().clear();
        ConsultaListaPac->TeclaInicial.clear();
        const double escolha = ConsultaListaPac->ShowPaciente();
        if (escolha == 1 && StatusInclusao() != QLatin1String("Cancelou")) {
            cps.field(QStringLiteral("CODIGOPAC")).setValue(static_cast<qint64>(ConsultaListaPac->CodigoPacNo()));
            // Read after the patient code is set, so it sees whatever that change did to CONVENIO.
            if (!cps.field(QStringLiteral("CONVENIO")).isNull())
                priv->w_Paciente->setFocus();
        } else if (ConsultaListaPac->Incluir && Cad_Pacientes) {
            // The user goes on to register the patient: the registry gives the screen back
            // here when it saves.
            Cad_Pacientes->w_Voltar->setText(QStringLiteral("Cad_CPS"));
            // Leaving here skips the clearing below, which would erase the return name just set.
            return;
        }
    }
    if (Cad_Pacientes)
        Cad_Pacientes->w_Voltar->clear();
}

// Shows the basic data of the patient whose code is in the edit box. The window opens even when
// the code is not a number or finds no row; it then has little more than the code itself.
void TCad_CPS::SB6Click()
{
    TDados& d = *Dados;
    const QString codigo = priv->w_Paciente->text().trimmed();
    db::Statement q(*d.conexoes().Fatura, d.conexoes().TransFatura);
    // The LEFT JOIN keeps a patient without a matching CONVENIO row. The alias NOMECONVENIO sets
    // that name apart from the patient's own A_NOME.
    q.setSql(QStringLiteral(
        "SELECT P.A_NOME, P.SEGURADO, P.IDENTIDADE, P.MATRICULA, P.NASC, P.ENDERECO, P.NUMERO, P.COMPLEMENTO, "
        "P.BAIRRO, P.CIDADE, P.UF, P.TELEFONE, P.CELULAR, P.EMAIL, P.GAVETA, P.GAVETA1, P.PLANO, "
        "CV.A_NOME AS NOMECONVENIO FROM PACIENTE P LEFT JOIN CONVENIO CV ON (CV.CONVENIO = P.CONVENIO) "
        "WHERE P.CODIGOPAC = :CODIGOPAC"));
    bool numero = false;
    // The conversion also sets numero, which decides below whether the query runs at all.
    q.param(QStringLiteral("CODIGOPAC")).setAsLargeInt(codigo.toLongLong(&numero));
    TextosInformePaciente t;
    t.w_CodigoPacVV = codigo;
    if (numero) {
        q.execute();
        if (q.next()) {
            auto texto = [&q](const char* coluna) {
                const QVariant v = q.value(QString::fromLatin1(coluna));
                return v.isNull() ? QString() : v.toString();
            };
            t.NomePaciente = texto("A_NOME");
            t.Titular = texto("SEGURADO");
            t.Matricula = texto("MATRICULA");
            const QVariant nasc = q.value(QStringLiteral("NASC"));
            if (!nasc.isNull()) {
                t.Nasc = nasc.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
                d.FixaPaciente(Dados->CPS1->field(QStringLiteral("CODIGOPAC")).asString());
                const db::Field* nascimento = d.Paciente->findField(QStringLiteral("NASC"));
                const QDateTime atendimento = Dados->CPS1->field(QStringLiteral("A_DATAFAT")).asDateTime();
                // The age is counted at the attendance date, and at today's only when A_DATAFAT
                // holds no valid date: a 2020 attendance opened in 2024 shows the age of 2020.
                if (nascimento && !nascimento->isNull())
                    t.wIdade = IdadeExtenso(atendimento.isValid() ? atendimento.date() : QDate::currentDate(),
                                            nascimento->asDateTime().date());
            }
            t.Convenio = texto("NOMECONVENIO");
            // Built only when there is a street, so that a blank address doesn't show as bare
            // commas. "Rua A", "10", no complement and "Centro" give "Rua A, 10, Centro".
            if (!texto("ENDERECO").trimmed().isEmpty())
                t.Endereco = texto("ENDERECO").trimmed() + QStringLiteral(", ") + texto("NUMERO").trimmed() +
                             QStringLiteral(", ") + texto("COMPLEMENTO").trimmed() + texto("BAIRRO");
            t.w_Plano = texto("PLANO");
            t.w_p1 = texto("GAVETA");
            t.w_P2 = texto("GAVETA1");
            t.CidadeUF = texto("CIDADE") + QStringLiteral("/") + texto("UF");
        }
        q.close();
    }
    // A row that was found always leaves at least the slash, so this matters only when none was
    // read.
    if (t.CidadeUF.isEmpty())
        t.CidadeUF = QStringLiteral("/");
    TPacDados& janela = TPacDados::Instancia(this);
    janela.FichaPac->setVisible(true);
    janela.w_VemdaOnde->setText(QStringLiteral("Cad_CPS"));
    janela.Preenche(t);
    ui::Modal::exec(janela);
}

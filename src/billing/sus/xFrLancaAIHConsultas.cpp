// The lookups of the AIH's coded fields and their clear buttons.
#include "billing/sus/xFrLancaAIH.h"

#include <QDesktopServices>
#include <QUrl>

#include "core/xParametros.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/consulta/pickers/xConsultaMedicos.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"

namespace {

// The shared lookup dialog, made once for the frame.
TConsulta& consultaGeral(QWidget* dono)
{
    // The object name is the key: a direct child of the frame with this name is reused, so no
    // member pointer is needed. The dialog keeps its settings between lookups, so each lookup must
    // set the ones it depends on.
    static const char* nome = "ConsultaAIH";
    if (auto* c = dono->findChild<TConsulta*>(QString::fromLatin1(nome), Qt::FindDirectChildrenOnly))
        return *c;
    auto* c = new TConsulta(dono);
    // Without the name the next call would not find this dialog and would build another one.
    c->setObjectName(QString::fromLatin1(nome));
    return *c;
}

}  // namespace

TConsultaCID& TFrLancaAIH::ConsultaCID()
{
    // Built on the first CID lookup and reused afterwards, so the user is handed over once, as
    // logged in at that moment.
    if (!consultaCID_) {
        consultaCID_ = new TConsultaCID(this);
        consultaCID_->usuario = QString::number(dados_.UsuarioLogado());
    }
    return *consultaCID_;
}

TConsultaProc& TFrLancaAIH::ConsultaProc()
{
    if (!consultaProc_)
        consultaProc_ = new TConsultaProc(this);
    return *consultaProc_;
}

TConsultaMedicos& TFrLancaAIH::ConsultaMedicos()
{
    if (!consultaMedicos_)
        consultaMedicos_ = new TConsultaMedicos(this);
    return *consultaMedicos_;
}

// With fixaPaciente the patient of the current attendance is fixed first and the AIH need not be
// in edit; without it the lookup runs only while the AIH is being edited.
void TFrLancaAIH::BuscaMunicipio(bool fixaPaciente)
{
    if (!CPSSUSAIH->active())
        return;
    if (fixaPaciente)
        dados_.FixaPaciente(dados_.CPS1->field(QStringLiteral("CODIGOPAC")).asString());
    else if (!Editando())
        return;
    TConsulta& c = consultaGeral(this);
    c.Label3->setText(QStringLiteral("LocalizarIBGEMun"));
    // A cancelled dialog returns before PoeEmEdicao, so giving up does not change the state of the
    // record.
    if (c.ShowLocalizarIBGEMun() != 1)
        return;
    const QString codigo = c.LocalizarIBGEMun();
    PoeEmEdicao();
    CPSSUSAIH->field(QStringLiteral("AIH_PAC_MUNICIPIO")).setValue(codigo);
}

void TFrLancaAIH::BuscaLogradouro()
{
    if (!CPSSUSAIH->active())
        return;
    TConsulta& c = consultaGeral(this);
    c.Label3->setText(QStringLiteral("TipoLogradouro"));
    if (c.ShowTipoLogradouro() != 1)
        return;
    const QString codigo = c.TipoLogradouro();
    PoeEmEdicao();
    // Only the first three characters are stored: a code "08123" would be written as "081".
    CPSSUSAIH->field(QStringLiteral("AIH_PAC_COD_LOGR")).setValue(codigo.left(3));
}

void TFrLancaAIH::BuscaTratamento()
{
    if (!CPSSUSAIH->active())
        return;
    TConsulta& c = consultaGeral(this);
    c.Label3->setText(QStringLiteral("Tratamento"));
    if (c.ShowTratamento() != 1)
        return;
    const int tratamento = c.Tratamento();
    PoeEmEdicao();
    CPSSUSAIH->field(QStringLiteral("TRATAMENTO")).setValue(tratamento);
}

// This lookup does not put the AIH into edit by itself; it does nothing unless the user is already
// editing.
void TFrLancaAIH::BuscaProcedimento(const char* campo)
{
    if (!Editando())
        return;
    TConsultaProc& c = ConsultaProc();
    if (c.ShowModalParts() != 1)
        return;
    // The group is read from the dialog's current row, and only if its query is open, has rows and
    // carries the column. Group "04" with code "11010034" gives "0411010034"; without a group the
    // code is written alone.
    const QString grupo = c.Query1->active() && !c.Query1->isEmpty() && c.Query1->findField(QStringLiteral("GRUPOSUS"))
                              ? c.Query1->field(QStringLiteral("GRUPOSUS")).asString()
                              : QString();
    CPSSUSAIH->field(QString::fromLatin1(campo)).setValue(grupo + c.CodigoAMB());
}

void TFrLancaAIH::BuscaCID(const char* campo, bool porProcedimento)
{
    if (!CPSSUSAIH->active())
        return;
    if (porProcedimento) {
        // Restricted to the performed procedure; written while the attendance record is
        // being edited, as the desk has always done, and the AIH put into edit for it.
        TConsulta& c = consultaGeral(this);
        c.Label3->setText(QStringLiteral("CID10Proc"));
        // Skips the two group characters that BuscaProcedimento puts in front: "0411010034" is
        // passed on as "11010034".
        c.CodigoAMB = CPSSUSAIH->field(QStringLiteral("AIH_PROC_REA")).asString().mid(2, 8);
        if (c.ShowCid10Proc() != 1)
            return;
        const QString cid = c.CID10Proc();
        PoeEmEdicao();
        CPSSUSAIH->field(QString::fromLatin1(campo)).setValue(cid);
        return;
    }
    PoeEmEdicao();
    TConsultaCID& c = ConsultaCID();
    if (c.ShowCid10() != 1)
        return;
    CPSSUSAIH->field(QString::fromLatin1(campo)).setValue(c.CID10());
}

void TFrLancaAIH::BuscaCpfProfissional(const char* campo)
{
    if (!CPSSUSAIH->active())
        return;
    TConsulta& c = consultaGeral(this);
    c.TeclaInicial.clear();
    c.Label3->setText(QStringLiteral("Medicos"));
    // The dialog is shared, so the CPF display is switched on just for this call and off again
    // before the result is tested; an earlier return would leave it on for the next lookup.
    c.ExibirCPFMedico = true;
    const int escolha = c.ShowMedicos();
    c.ExibirCPFMedico = false;
    if (escolha != 1 || c.A_Medicos() <= 0)
        return;
    // The CPF comes from the row the dialog's list stands on. If the list is missing, closed or
    // empty the text stays empty, and the method ends without touching the AIH.
    db::DataSet* lista = c.listaMostrada();
    const QString cpf = lista && lista->active() && !lista->isEmpty()
                            ? lista->field(QStringLiteral("A_CPF")).asString().trimmed()
                            : QString();
    if (cpf.isEmpty())
        return;
    PoeEmEdicao();
    CPSSUSAIH->field(QString::fromLatin1(campo)).setValue(cpf);
}

void TFrLancaAIH::BuscaMedico(const char* campo, const QString& tecla)
{
    if (!CPSSUSAIH->active())
        return;
    TConsultaMedicos& c = ConsultaMedicos();
    (void)tecla;
    if (c.Show() != 1)
        return;
    const QString codigo = c.A_MEDICOS();
    // Text that is not a number converts to 0, so this also turns away an empty code.
    if (codigo.toInt() <= 0)
        return;
    PoeEmEdicao();
    // The authorizer column takes the doctor's CPF, found by code in the open Medicos dataset,
    // where the other columns take the code itself. If no CPF is found the column keeps its value.
    if (QString::fromLatin1(campo) == QLatin1String("AIH_DOC_MED_AUTORIZADOR")) {
        const QVariant cpf = dados_.Medicos && dados_.Medicos->active()
                                 ? dados_.Medicos->lookup(QStringLiteral("A_MEDICOS"), codigo.toInt(), QStringLiteral("A_CPF"))
                                 : QVariant();
        if (!cpf.toString().trimmed().isEmpty())
            CPSSUSAIH->field(QString::fromLatin1(campo)).setValue(cpf.toString().trimmed());
        return;
    }
    CPSSUSAIH->field(QString::fromLatin1(campo)).setValue(codigo.toInt());
}

void TFrLancaAIH::Limpa(const char* campo)
{
    if (!CPSSUSAIH->active() || CPSSUSAIH->isEmpty())
        return;
    PoeEmEdicao();
    // Writes null, not an empty text, so the same call works for columns of any type.
    CPSSUSAIH->field(QString::fromLatin1(campo)).setValue(QVariant());
}

void TFrLancaAIH::SpeedButton12Click()
{
    BuscaCpfProfissional("AIH_DOC_MED_SOLIC");
}

void TFrLancaAIH::SpeedButton13Click()
{
    BuscaCpfProfissional("AIH_DOC_MED_RESP");
}

void TFrLancaAIH::SpeedButton14Click()
{
    BuscaCpfProfissional("AIH_DOC_MED_AUTORIZADOR");
}

void TFrLancaAIH::PesquisarCEPClick()
{
    QString pagina;
    BuscaParametro(QStringLiteral("PaginaPesquisaCEP"), pagina);
    const QUrl url(pagina.trimmed());
    // Only web pages are opened. An empty parameter is not a valid URL, and an address typed
    // without its scheme fails the second test.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return;
    QDesktopServices::openUrl(url);
}

/*
 * Stores the program's shared hooks, one function-local static behind each accessor. An installer
 * assigns through the returned reference and a caller later reads the same object, so neither side
 * needs to include the other. A local static is built on the first call, which lets installers run
 * in whatever order without meeting an unbuilt hook. Except for the web page opener, the hooks
 * written out as std::function start empty, and calling an empty one throws
 * std::bad_function_call, so callers test before calling.
 */
#include "data/xGanchosPrincipal.h"

#include <QDesktopServices>
#include <QUrl>

#include "data/xFichaQuestionario.h"
#include "platform/net/Url.h"

// The reference is to the stored function itself: assigning replaces the hook for the whole
// program, while a copy taken by value misses later assignments.
std::function<void(QWidget*)>& MostraAtualizarDados()
{
    static std::function<void(QWidget*)> f;
    return f;
}

std::function<void(QWidget*)>& MostraAvisoCCIH()
{
    static std::function<void(QWidget*)> f;
    return f;
}

std::function<void(QWidget*)>& IniciaTarefaPerfil()
{
    static std::function<void(QWidget*)> f;
    return f;
}

std::function<void(QWidget*)>& AtualizaEmergencia()
{
    static std::function<void(QWidget*)> f;
    return f;
}

std::function<bool(QWidget*)>& MostraAlteraSenha()
{
    static std::function<bool(QWidget*)> f;
    return f;
}

std::function<void()>& FechaPainelChamada()
{
    static std::function<void()> f;
    return f;
}

// A list, not a single function, so that several desks can add a rule without replacing one
// another's. An entry stays until it is removed, so whatever a rule captures must still exist when
// it runs.
QList<std::function<void()>>& AntesDeEncerrarPorInatividade()
{
    static QList<std::function<void()>> regras;
    return regras;
}

std::function<void(QWidget*, const TextosInformePaciente&)>& MostraInformePaciente()
{
    static std::function<void(QWidget*, const TextosInformePaciente&)> mostra;
    return mostra;
}

// This hook starts with a working default. The address check is inside that default, so a
// replacement takes over the check too. An address that fails it is dropped with no sign to the
// caller.
std::function<void(const QUrl&)>& AbreEnderecoWeb()
{
    static std::function<void(const QUrl&)> abre = [](const QUrl& url) {
        // Only web pages leave the program this way.
        if (net::isWebAddress(url))
            QDesktopServices::openUrl(url);
    };
    return abre;
}

// Each use defines a function with a static of its own, so MesaAlta() and MesaAPAC() share
// nothing. The four members of MesaPrincipal are assigned separately: test the one about to be
// called, not just Abre.
#define WS_MESA(nome)                \
    MesaPrincipal& nome()            \
    {                                \
        static MesaPrincipal gancho; \
        return gancho;               \
    }
WS_MESA(MesaCPSMed)
WS_MESA(MesaAdmissao)
WS_MESA(MesaNotaMed)
WS_MESA(MesaEnfermagem)
WS_MESA(MesaNotaExame)
WS_MESA(MesaBoletimCirurgico)
WS_MESA(MesaAlta)
WS_MESA(MesaAPAC)
WS_MESA(MesaAihpROC)
WS_MESA(MesaHemocomponentes)
WS_MESA(MesaRegulacao)
WS_MESA(MesaProrrogacao)
WS_MESA(MesaBoletim)
WS_MESA(MesaVisita)
WS_MESA(MesaCoronaVirus)
#undef WS_MESA

#define WS_FORMULARIO(nome)                                \
    std::function<void(QWidget* dono)>& nome()             \
    {                                                      \
        static std::function<void(QWidget* dono)> gancho;  \
        return gancho;                                     \
    }
WS_FORMULARIO(MostraResultadoExames)
WS_FORMULARIO(MostraConsultaPrecos)
WS_FORMULARIO(MostraClasseRisco)
WS_FORMULARIO(MostraMudarDados)
WS_FORMULARIO(MostraMensagensRecebidas)
WS_FORMULARIO(MostraFiltroMarcacaoCir)
WS_FORMULARIO(MostraConsumoPaciente)
WS_FORMULARIO(MostraAviso)
WS_FORMULARIO(MostraInformeConsultorio)
WS_FORMULARIO(MostraFiltroExames)
WS_FORMULARIO(MostraFiltroData)
WS_FORMULARIO(MostraFiltroRotaSepse)
WS_FORMULARIO(MostraImpFormulario)
WS_FORMULARIO(MostraSinteseTransf)
#undef WS_FORMULARIO

std::function<void(QMdiArea& area)>& MostraAparelhosFisio()
{
    // This hook and the five after it have the same type as those WS_CADASTRO makes, so the
    // compiler does not notice an assignment to the wrong one.
    static std::function<void(QMdiArea& area)> gancho;
    return gancho;
}

std::function<void(QMdiArea& area)>& MostraMarcacaoCirurgica()
{
    static std::function<void(QMdiArea& area)> gancho;
    return gancho;
}

std::function<void(QMdiArea& area)>& MostraRegMarcacao()
{
    static std::function<void(QMdiArea& area)> gancho;
    return gancho;
}

std::function<void(QMdiArea& area)>& MostraCadCPS()
{
    static std::function<void(QMdiArea& area)> gancho;
    return gancho;
}

std::function<void(QMdiArea& area)>& MostraConsultaAnestesista()
{
    static std::function<void(QMdiArea& area)> gancho;
    return gancho;
}

std::function<void(QMdiArea& area)>& MostraProntuarioPadrao()
{
    static std::function<void(QMdiArea& area)> gancho;
    return gancho;
}

#define WS_CADASTRO(nome)                                     \
    std::function<void(QMdiArea & area)>& nome()              \
    {                                                         \
        static std::function<void(QMdiArea & area)> gancho;   \
        return gancho;                                        \
    }
WS_CADASTRO(MostraCadastroCid10)
WS_CADASTRO(MostraPrescricaoPadrao)
WS_CADASTRO(MostraHorariosPrescricao)
WS_CADASTRO(MostraDispositivos)
WS_CADASTRO(MostraAgenciaTransfusional)
WS_CADASTRO(MostraCadastroPacientes)
WS_CADASTRO(MostraCadastroProfissionais)
WS_CADASTRO(MostraCadastroServicos)
WS_CADASTRO(MostraCadastroConvenios)
WS_CADASTRO(MostraConsultaBrasIndice)
WS_CADASTRO(MostraNotaDebito)
WS_CADASTRO(MostraCurativos)
WS_CADASTRO(MostraPrevencaoLesaoPele)
WS_CADASTRO(MostraFormSQL)
WS_CADASTRO(MostraOcorrencias)
WS_CADASTRO(MostraControleAutoriza)
WS_CADASTRO(MostraPedidoProdutos)
#undef WS_CADASTRO

std::function<QString()>& MostraAreaCadastroServicos()
{
    static std::function<QString()> gancho;
    return gancho;
}

// While unassigned this gives no answer at all, rather than false, so the caller has to decide
// what an empty hook means.
std::function<bool()>& MenuOpcao10Liberado()
{
    static std::function<bool()> gancho;
    return gancho;
}

GanchoFichaProntuario& FichaProntuario()
{
    static GanchoFichaProntuario gancho;
    return gancho;
}

/*
 * Supplies three embeddable frames, each with a replaceable factory and a creation function that
 * falls back to the plain base frame. The base versions only remember the key they were asked to
 * load and stay disabled, so the chart can call them without knowing whether a real frame was
 * installed. A factory must be assigned before the chart creates its frames, as existing ones are
 * not replaced.
 */
#include "inpatient/nursing/xQuadrosEnfermagem.h"

QuadroCurativo::QuadroCurativo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QuadroCurativo"));
    setEnabled(false);
}

void QuadroCurativo::PintaMapaLesoes(int codigocps)
{
    codigocps_ = codigocps;
    update();
}

std::function<QuadroCurativo*(QWidget* parent)>& FabricaQuadroCurativo()
{
    // A function-local static exists from the first call on, so installers may assign it in any
    // order; the returned reference is what they assign to.
    static std::function<QuadroCurativo*(QWidget*)> fabrica;
    return fabrica;
}

QuadroCurativo* CriaQuadroCurativo(QWidget* parent)
{
    // Both an unassigned factory and one that returns null lead to the base frame, so the caller
    // always gets a widget.
    if (FabricaQuadroCurativo())
        if (QuadroCurativo* q = FabricaQuadroCurativo()(parent))
            return q;
    return new QuadroCurativo(parent);
}

QuadroHistorico::QuadroHistorico(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frProntuario1"));
    setEnabled(false);
}

void QuadroHistorico::LoadProntuario(const QString& codigopac)
{
    codigopac_ = codigopac;
}

std::function<QuadroHistorico*(QWidget* parent)>& FabricaQuadroHistorico()
{
    static std::function<QuadroHistorico*(QWidget*)> fabrica;
    return fabrica;
}

QuadroHistorico* CriaQuadroHistorico(QWidget* parent)
{
    if (FabricaQuadroHistorico())
        if (QuadroHistorico* q = FabricaQuadroHistorico()(parent))
            return q;
    return new QuadroHistorico(parent);
}

QuadroProntuarios::QuadroProntuarios(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrProntuarios1"));
    setEnabled(false);
}

void QuadroProntuarios::LoadProntuario(int grupo, int, int chave)
{
    // Overrides should call this base version, as QuadroProntuariosEnf does, or grupo() and
    // chave() keep their old values.
    grupo_ = grupo;
    chave_ = chave;
}

void QuadroProntuarios::EscondeCabecalho() {}

std::function<QuadroProntuarios*(QWidget* parent)>& FabricaQuadroProntuarios()
{
    static std::function<QuadroProntuarios*(QWidget*)> fabrica;
    return fabrica;
}

QuadroProntuarios* CriaQuadroProntuarios(QWidget* parent)
{
    if (FabricaQuadroProntuarios())
        if (QuadroProntuarios* q = FabricaQuadroProntuarios()(parent))
            return q;
    return new QuadroProntuarios(parent);
}

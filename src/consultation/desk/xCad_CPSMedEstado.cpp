// The accessors of the desk's datasets and state reached from outside the class: the
// tests, the installer and the helpers of the desk's files that are no members.
#include "consultation/desk/xCad_CPSMed_p.h"

// These accessors hand out the pointer held in the desk's private state as it is, with no check
// and no transfer of ownership, so a caller must not delete it or keep it longer than the desk.
// The const covers the method alone: what comes back can be opened, moved and edited, and doing so
// runs the same event handlers as the desk's own buttons.
db::DataSet* TCad_CPSMed::CPSAMEV() const { return d_->CPSAMEV; }
db::DataSet* TCad_CPSMed::CPSOFTALMO() const { return d_->CPSOFTALMO; }
db::DataSet* TCad_CPSMed::ListaPaciente() const { return d_->ListaPaciente; }
db::DataSet* TCad_CPSMed::Evolucao() const { return d_->Evolucao; }
db::DataSet* TCad_CPSMed::Evolucao1() const { return d_->Evolucao1; }
db::DataSet* TCad_CPSMed::TabReceita() const { return d_->TabReceita; }
db::DataSet* TCad_CPSMed::LAUDOSLAB() const { return d_->LAUDOSLAB; }
db::DataSet* TCad_CPSMed::CPSImpresso() const { return d_->CPSImpresso; }
db::DataSet* TCad_CPSMed::AtendAnterior() const { return d_->AtendAnterior; }
db::DataSet* TCad_CPSMed::Alergias() const { return d_->Alergias; }
db::DataSet* TCad_CPSMed::DrogasBalanco() const { return d_->DrogasBalanco; }
db::DataSet* TCad_CPSMed::IBQuery1() const { return d_->IBQuery1; }
db::DataSet* TCad_CPSMed::UndFamilia() const { return d_->UndFamilia; }
db::DataSet* TCad_CPSMed::RegistroPaciente() const { return d_->RegistroPaciente; }
db::DataSet* TCad_CPSMed::PesquisaMed() const { return d_->PesquisaMed; }
db::DataSet* TCad_CPSMed::ListaPrescricaoItem() const { return d_->ListaPrescricaoItem; }
db::DataSet* TCad_CPSMed::ListaPrescricao() const { return d_->ListaPrescricao; }
db::DataSet* TCad_CPSMed::Balanco() const { return d_->Balanco; }
db::DataSet* TCad_CPSMed::AgendaFisio() const { return d_->AgendaFisio; }
db::DataSet* TCad_CPSMed::CPSFisio() const { return d_->CPSFisio; }
db::DataSet* TCad_CPSMed::Rel_Med_Ginecologia() const { return d_->Rel_Med_Ginecologia; }
db::DataSet* TCad_CPSMed::Rel_Med_Endo() const { return d_->Rel_Med_Endo; }
db::DataSet* TCad_CPSMed::Procedimentos() const { return d_->Procedimentos; }
db::DataSet* TCad_CPSMed::LCPS1() const { return d_->LCPS1; }
// The class keyword lets the return type be named without its definition; a caller needs the
// class's own header before it can use the pointer.
class TPainelOncologia* TCad_CPSMed::PainelOnco() const { return d_->PainelOnco; }
class TBarraTexto* TCad_CPSMed::ToolBar() const { return d_->ToolBar; }
class TBarraTexto* TCad_CPSMed::ToolBar1() const { return d_->ToolBar1; }
class TReguaTexto* TCad_CPSMed::Panel119() const { return d_->Panel119; }
// Null until EditaCampo has run for the first time, as the field editor is created on first use.
class TAtendMedCampo* TCad_CPSMed::AtendMedCampo() const { return d_->AtendMedCampo; }
class TfrImpressoV2* TCad_CPSMed::frImpressoV21() const { return d_->frImpressoV21; }
class TManipulados* TCad_CPSMed::Manipulados() const { return d_->Manipulados; }
class TIncluirPacote* TCad_CPSMed::IncluirPacote() const { return d_->IncluirPacote; }
class TOdontograma* TCad_CPSMed::Odontograma1() const { return d_->Odontograma1; }
class TImagensLaudo* TCad_CPSMed::ImagensLaudo() const { return d_->ImagensLaudo; }
class TGrupoOpcoes* TCad_CPSMed::x_Apres() const { return d_->x_Apres; }
class TGrupoOpcoes* TCad_CPSMed::x_Via() const { return d_->x_Via; }
class TGrupoOpcoes* TCad_CPSMed::x_Pos() const { return d_->x_Pos; }
QPushButton* TCad_CPSMed::BotaoAssinaturaNuvem() const { return d_->BotaoAssinaturaNuvem; }
// From here on state is returned by plain reference, so a caller's assignment changes the desk
// directly, with no handler told of it. That is why these methods are not const.
QString& TCad_CPSMed::ArquivoPDFEvolucao() { return d_->ArquivoPDFEvolucao; }
bool& TCad_CPSMed::vemClassificacao() { return d_->vemClassificacao; }
bool& TCad_CPSMed::vemimpressao() { return d_->vemimpressao; }
bool& TCad_CPSMed::assinando() { return d_->assinando; }
bool& TCad_CPSMed::Atualizar() { return d_->Atualizar; }
int& TCad_CPSMed::medicoantigo() { return d_->medicoantigo; }
int& TCad_CPSMed::TagExames() { return d_->TagExames; }
QDate& TCad_CPSMed::UltimaDataCarregada() { return d_->UltimaDataCarregada; }
// Read-only references to the desk's own lists, not copies: a later change to the list shows
// through a reference already taken.
const QStringList& TCad_CPSMed::TitulosModelos() const { return d_->TitulosModelos; }
const QList<QIcon>& TCad_CPSMed::ImagensPrescricao() const { return d_->ImagensPrescricao; }
// The next three reach static members of Private, so the value is shared by every desk in the
// process: setting it through one desk changes it for the others.
int& TCad_CPSMed::NumeroSala() { return Private::NumeroSala; }
bool& TCad_CPSMed::OrdemTriagem() { return Private::OrdemTriagem; }
std::optional<TCad_CPSMed::OrigemMarcacao>& TCad_CPSMed::MarcacaoOrigem() { return Private::MarcacaoOrigem; }
// A fixed view of 31 integers over the desk's own storage, with valid indexes 0 to 30. Nothing is
// copied, so the span must not outlive the desk.
std::span<const int, 31> TCad_CPSMed::DiasAtendimento() const { return d_->DiasAtendimento; }

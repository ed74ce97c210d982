// A form whose list answers the user's pick.
void Form::liga()
{
    connect(w_Situacao, &QComboBox::activated, this, [this] { situacaoEscolhida(); });
}

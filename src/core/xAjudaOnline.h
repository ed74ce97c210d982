// The online help: the installation's help site (config.ini [main] ajuda, kept in
// URLIndice) opened on the page of a topic, in the system's browser.
#pragma once

#include <QUrl>
#include <functional>

// The help page of `topico`: URLIndice followed by the topic number; an empty URL while no
// help site is configured.
QUrl EnderecoAjudaOnline(int topico);
// Opens the page when the site is an http or https address; otherwise says the help is not
// configured and opens nothing (false). Tests replace the opener.
bool AbreAjudaOnline(int topico);
std::function<void(const QUrl& endereco)>& AbridorAjudaOnline();

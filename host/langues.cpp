/*
 * Translates the host's French error messages and fills in their arguments. A message goes through
 * tr, which reads the current language and asks traduire for the matching text; remplir then puts
 * in the arguments that argumentMessage has shortened and flattened. The language is the only
 * mutable state, set by changerLangue and guarded by its own lock, while the table is constant. A
 * failed lookup has no error result: the French text comes back instead.
 */
#include "langues.h"

#include <array>
#include <mutex>
#include <optional>

namespace {

// en, es, de, pt: French has no entry, a French message is its own key.
constexpr std::array<std::string_view, 4> LANGUES = {"en", "es", "de", "pt"};

// The array size follows LANGUES, and position i of traductions belongs to language i: reordering
// one without the other swaps languages.
struct Message {
  std::string_view francais;
  std::array<std::string_view, LANGUES.size()> traductions;
};

// Lookup is an exact byte match on the French text, so changing a key here without changing the
// call that uses it leaves that message in French. Marks are filled by position, so each
// translation must keep them in the order of the French text, as the first entry keeps %s before
// %v in all five texts.
constexpr Message MESSAGES[] = {
    {"impossible de remplacer %s : %v",
     {"cannot replace %s: %v",
      "no se puede reemplazar %s: %v",
      "%s kann nicht ersetzt werden: %v",
      "não foi possível substituir %s: %v"}},
    {"impossible d'installer la nouvelle version : %v",
     {"cannot install the new version: %v",
      "no se puede instalar la nueva versión: %v",
      "die neue Version kann nicht installiert werden: %v",
      "não foi possível instalar a nova versão: %v"}},
    {"paquet illisible : %v",
     {"package cannot be read: %v",
      "no se puede leer el paquete: %v",
      "das Paket ist nicht lesbar: %v",
      "não foi possível ler o pacote: %v"}},
    {"tu as déjà la dernière version (%s)",
     {"you already have the latest version (%s)",
      "ya tienes la última versión (%s)",
      "du hast bereits die neueste Version (%s)",
      "você já tem a versão mais recente (%s)"}},
    {"impossible de joindre %s. Vérifie ta connexion Internet",
     {"cannot reach %s. Check your Internet connection",
      "no se puede conectar con %s. Comprueba tu conexión a Internet",
      "%s ist nicht erreichbar. Prüfe deine Internetverbindung",
      "não foi possível acessar %s. Verifique sua conexão com a Internet"}},
    {"%s répond « %s »",
     {"%s answers “%s”",
      "%s responde «%s»",
      "%s antwortet „%s“",
      "%s responde “%s”"}},
    {"version.json illisible : %v",
     {"version.json cannot be read: %v",
      "no se puede leer version.json: %v",
      "version.json ist nicht lesbar: %v",
      "não foi possível ler version.json: %v"}},
    {"la version %s n'existe pas encore pour cet ordinateur (%s)",
     {"version %s does not exist yet for this computer (%s)",
      "la versión %s todavía no existe para este ordenador (%s)",
      "Version %s gibt es für diesen Computer noch nicht (%s)",
      "a versão %s ainda não existe para este computador (%s)"}},
    {"adresse de téléchargement refusée : %s",
     {"download address refused: %s",
      "dirección de descarga rechazada: %s",
      "Download-Adresse abgelehnt: %s",
      "endereço de download recusado: %s"}},
    {"le dossier « %s » est protégé en écriture : déplace Tableur Grivo dans un dossier à toi, ouvre-le depuis là, puis réessaie",
     {"the folder “%s” is write-protected: move Tableur Grivo to a folder of your own, open it from there, then try again",
      "la carpeta «%s» está protegida contra escritura: mueve Tableur Grivo a una carpeta tuya, ábrelo desde allí y vuelve a intentarlo",
      "der Ordner „%s“ ist schreibgeschützt: Verschiebe Tableur Grivo in einen eigenen Ordner, öffne es dort und versuche es erneut",
      "a pasta “%s” está protegida contra gravação: mova o Tableur Grivo para uma pasta sua, abra-o de lá e tente de novo"}},
    {"le téléchargement a échoué : %v",
     {"the download failed: %v",
      "la descarga ha fallado: %v",
      "der Download ist fehlgeschlagen: %v",
      "o download falhou: %v"}},
    {"le téléchargement a échoué (%s)",
     {"the download failed (%s)",
      "la descarga ha fallado (%s)",
      "der Download ist fehlgeschlagen (%s)",
      "o download falhou (%s)"}},
    {"le téléchargement a été interrompu : %v",
     {"the download was interrupted: %v",
      "la descarga se ha interrumpido: %v",
      "der Download wurde unterbrochen: %v",
      "o download foi interrompido: %v"}},
    {"Tableur Grivo doit être lancé depuis TableurGrivo.app",
     {"Tableur Grivo must be started from TableurGrivo.app",
      "Tableur Grivo debe abrirse desde TableurGrivo.app",
      "Tableur Grivo muss aus TableurGrivo.app gestartet werden",
      "O Tableur Grivo precisa ser aberto a partir de TableurGrivo.app"}},
    {"macOS lance Tableur Grivo depuis un emplacement protégé. Glisse TableurGrivo.app dans le dossier Applications, ouvre-le depuis là, puis réessaie",
     {"macOS is starting Tableur Grivo from a protected location. Drag TableurGrivo.app to the Applications folder, open it from there, then try again",
      "macOS abre Tableur Grivo desde una ubicación protegida. Arrastra TableurGrivo.app a la carpeta Aplicaciones, ábrelo desde allí y vuelve a intentarlo",
      "macOS startet Tableur Grivo von einem geschützten Ort. Ziehe TableurGrivo.app in den Ordner „Programme“, öffne es dort und versuche es erneut",
      "O macOS abre o Tableur Grivo de um local protegido. Arraste TableurGrivo.app para a pasta Aplicativos, abra-o de lá e tente de novo"}},
    {"le paquet téléchargé ne contient pas le programme",
     {"the downloaded package does not contain the program",
      "el paquete descargado no contiene el programa",
      "das heruntergeladene Paket enthält das Programm nicht",
      "o pacote baixado não contém o programa"}},
    {"le fichier téléchargé n'est pas un programme valide",
     {"the downloaded file is not a valid program",
      "el archivo descargado no es un programa válido",
      "die heruntergeladene Datei ist kein gültiges Programm",
      "o arquivo baixado não é um programa válido"}},
    {"nom de fichier refusé dans le paquet : %s",
     {"file name refused in the package: %s",
      "nombre de archivo rechazado en el paquete: %s",
      "Dateiname im Paket abgelehnt: %s",
      "nome de arquivo recusado no pacote: %s"}},
    // A package for another system or processor would replace a working program
    // by one that cannot start.
    {"le programme téléchargé n'est pas fait pour cet ordinateur (%s)",
     {"the downloaded program is not made for this computer (%s)",
      "el programa descargado no es para este ordenador (%s)",
      "das heruntergeladene Programm ist nicht für diesen Computer (%s)",
      "o programa baixado não é para este computador (%s)"}},
};

// Beyond this an argument is cut: a message stays readable in the page and the log.
constexpr std::size_t LONGUEUR_MAX_ARGUMENT = 300;
constexpr std::string_view POINTS = "…";

// Replaced and read whole under its own lock; no value until the first install request.
std::mutex verrouLangue;
std::optional<std::string> langueHote;

// Returns a copy made under the lock, since changerLangue may replace the string from another
// thread right after.
std::string langueActuelle() {
  std::lock_guard garde(verrouLangue);
  return langueHote.value_or("");
}

// True for bytes 0x80 to 0xBF, which never start a UTF-8 character.
bool suiteUtf8(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

void changerLangue(std::string langue) {
  std::lock_guard garde(verrouLangue);
  langueHote = std::move(langue);
}

// The result points either into the constant table or at cle itself, so the text passed as cle
// must outlive it. langue is only compared and may be a temporary, as it is in tr.
std::string_view traduire(std::string_view langue, std::string_view cle) {
  std::size_t position = 0;
  while (position < LANGUES.size() && LANGUES[position] != langue) ++position;
  // "fr" and an unknown code both stop here and get the French text back.
  if (position == LANGUES.size()) return cle;
  for (const auto& message : MESSAGES) {
    if (message.francais == cle) return message.traductions[position];
  }
  return cle;
}

std::string tr(std::string_view cle) {
  return std::string(traduire(langueActuelle(), cle));
}

// Copies texte byte by byte and puts arguments in without scanning them, so a %s inside an
// argument stays as it is. Extra arguments are dropped, and marks left once the arguments run out
// are copied literally: with "7" and "8", "%s / %d / %v" gives "7 / 8 / %v".
std::string remplir(std::string_view texte, const std::vector<std::string>& arguments) {
  std::string sortie;
  std::size_t suivant = 0;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    // The length test guards the look-ahead, so a % at the very end is plain text. There is no
    // escape: in "%%s" the first % is copied and the %s after it is filled.
    bool marque = texte[i] == '%' && i + 1 < texte.size() && std::string_view("svd").find(texte[i + 1]) != std::string_view::npos;
    if (marque && suivant < arguments.size()) {
      sortie += arguments[suivant++];
      ++i;
    } else {
      sortie += texte[i];
    }
  }
  return sortie;
}

std::string argumentMessage(std::string_view texte) {
  bool coupe = texte.size() > LONGUEUR_MAX_ARGUMENT;
  if (coupe) {
    // Backs up to the first byte of a character so that none is cut in two: when "é" fills bytes
    // 299 and 300, byte 300 is a continuation and the cut falls at 299. Reading texte[fin] stays
    // in range because the size is above 300 here.
    std::size_t fin = LONGUEUR_MAX_ARGUMENT;
    while (fin > 0 && suiteUtf8(texte[fin])) --fin;
    texte = texte.substr(0, fin);
  }
  std::string sortie;
  for (char c : texte) {
    // Without the cast, a signed char would make UTF-8 bytes above 0x7F negative and turn them
    // into spaces. Each control character gives one space, so a CR LF pair gives two.
    bool controle = static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    sortie += controle ? ' ' : c;
  }
  if (coupe) sortie += POINTS;
  return sortie;
}

// The views point into the constant table and stay valid for the whole run.
std::vector<std::string_view> clesMessages() {
  std::vector<std::string_view> cles;
  for (const auto& message : MESSAGES) cles.push_back(message.francais);
  return cles;
}

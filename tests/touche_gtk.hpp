// A real key press and release, or a mouse button's, through GTK to a
// widget, as the keyboard or the mouse would send them: for the window tests
// and the window benchmark.
#pragma once

#include <gtk/gtk.h>

namespace kestravon::test {

// A new event of `type` on `cible`'s window, sent by a program, at the current time.
inline GdkEvent* nouvel_evenement(GdkEventType type, GtkWidget* cible) {
  GdkEvent* evenement = gdk_event_new(type);
  evenement->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(cible)));
  evenement->any.send_event = TRUE;
  return evenement;
}

// `etat`: the modifier keys held, as GDK_CONTROL_MASK.
inline void appuyer_touche(GtkWidget* cible, unsigned touche, GdkModifierType etat = GdkModifierType(0)) {
  GdkDisplay* affichage = gdk_display_get_default();
  GdkKeymapKey* cles = nullptr;
  gint n = 0;
  gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(affichage), touche, &cles, &n);
  const auto code = n > 0 ? static_cast<guint16>(cles[0].keycode) : guint16{0};
  g_free(cles);
  for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
    GdkEvent* evenement = nouvel_evenement(type, cible);
    evenement->key.keyval = touche;
    evenement->key.state = etat;
    evenement->key.hardware_keycode = code;
    gdk_event_set_device(evenement, gdk_seat_get_keyboard(gdk_display_get_default_seat(affichage)));
    gtk_main_do_event(evenement);
    gdk_event_free(evenement);
  }
}

// `bouton` as X numbers them: 1 the left one, 8 and 9 back and forward.
inline void appuyer_bouton_souris(GtkWidget* cible, unsigned bouton) {
  GdkDisplay* affichage = gdk_display_get_default();
  for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE}) {
    GdkEvent* evenement = nouvel_evenement(type, cible);
    evenement->button.button = bouton;
    evenement->button.x = evenement->button.y = 10;
    gdk_event_set_device(evenement, gdk_seat_get_pointer(gdk_display_get_default_seat(affichage)));
    gtk_main_do_event(evenement);
    gdk_event_free(evenement);
  }
}

// Moves the pointer to (x, y) in `cible`, as the mouse would.
inline void deplacer_pointeur(GtkWidget* cible, double x, double y) {
  GdkEvent* evenement = nouvel_evenement(GDK_MOTION_NOTIFY, cible);
  evenement->motion.x = x;
  evenement->motion.y = y;
  evenement->motion.time = GDK_CURRENT_TIME;
  gdk_event_set_device(evenement, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
  gtk_main_do_event(evenement);
  gdk_event_free(evenement);
}

}  // namespace kestravon::test

/* A drag source for end-to-end tests: a window whose one button drags the
 * file named on the command line as a text/uri-list, as a file manager does.
 * It prints "ready" once it is shown, and "dropped" after a drop that the
 * target took. */
#include <gtk/gtk.h>

#include <stdio.h>

static const char* s_uri;

static void OnGet(GtkWidget* widget, GdkDragContext* context, GtkSelectionData* data, guint info, guint time,
                  gpointer user)
{
    (void)widget, (void)context, (void)info, (void)time, (void)user;
    const char* uris[] = {s_uri, NULL};
    gtk_selection_data_set_uris(data, (gchar**)uris);
}

static void OnEnd(GtkWidget* widget, GdkDragContext* context, gpointer user)
{
    (void)widget, (void)user;
    printf("%s\n", gdk_drag_context_get_dest_window(context) ? "dropped" : "cancelled");
    fflush(stdout);
}

static gboolean OnMapped(GtkWidget* widget, GdkEvent* event, gpointer user)
{
    (void)widget, (void)event, (void)user;
    printf("ready\n");
    fflush(stdout);
    return FALSE;
}

int main(int argc, char** argv)
{
    gtk_init(&argc, &argv);
    if (argc != 2) {
        fprintf(stderr, "usage: drag_source FILE\n");
        return 2;
    }
    GFile* file = g_file_new_for_commandline_arg(argv[1]);
    s_uri = g_file_get_uri(file);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "drag source");
    gtk_window_set_default_size(GTK_WINDOW(window), 160, 80);
    gtk_window_move(GTK_WINDOW(window), 0, 0);
    GtkWidget* button = gtk_button_new_with_label("drag me");
    GtkTargetEntry targets[] = {{(gchar*)"text/uri-list", 0, 0}};
    gtk_drag_source_set(button, GDK_BUTTON1_MASK, targets, 1, GDK_ACTION_COPY);
    g_signal_connect(button, "drag-data-get", G_CALLBACK(OnGet), NULL);
    g_signal_connect(button, "drag-end", G_CALLBACK(OnEnd), NULL);
    g_signal_connect(window, "map-event", G_CALLBACK(OnMapped), NULL);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    gtk_container_add(GTK_CONTAINER(window), button);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}

// The game's application object: configures the view, prepares the stored state (first-run
// defaults and the one-time migrations), runs the first scene, and reacts to the app leaving
// for the background and coming back.
#pragma once

#include "engine/application.h"

class GameApplication : public engine::Application {
public:
    GameApplication();
    ~GameApplication() override;
    /// The start-up sequence; false only when no view can be made.
    bool applicationDidFinishLaunching() override;
    /// Stops the frame loop, pauses the music and schedules the come-back reminder.
    void applicationDidEnterBackground() override;
    /// Restarts the frame loop and the music, grants a pending rating gift, cancels reminders.
    void applicationWillEnterForeground() override;
    /// 8 bits per colour and alpha, 24 bits depth, 8 bits stencil.
    engine::ContextAttributes contextAttributes() override;

    /// First-run defaults and the migrations; each migration is tried again until it succeeds.
    static void iniciarVariables();
    /// After the settings were set aside as unreadable: the elixirs paid for the solved quiz rows
    /// (and the finished tutorial) come back from the level database; the player is told once.
    static void reconstruirDesdeBaseDeDatos();
    /// Schedules the "come back" reminder (id 20, six days).
    static void cargarNotificaciones();
    /// Grants the notification gift (one hint) once. Main thread: JavaEvents queues it there.
    static void showGifNotification();

    /// The come-back reminder's delay and id; id 10 is only ever cancelled.
    static constexpr int kReminderSeconds = 518400;
    static constexpr int kReminderId = 20;
    static constexpr int kOldReminderId = 10;
};
